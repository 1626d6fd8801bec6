import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { invoke, readLog, sqlite, waitFor } from "./support/desktopHost";
import { startDesktopSuite } from "./support/desktopSuite";

const run = startDesktopSuite();

function workspace(revision: number, note: string): string {
  // Key order and spacing are deliberate: the host must store the text unchanged.
  return `{"version":1,  "revision":${revision},"subjects":[],"nodes":[],"tasks":[],"resources":[],"sessions":[],"settings":{"note":"${note}"},"timer":{}}`;
}

async function load(): Promise<string | null> {
  const outcome = await invoke(run.driver, "load_workspace");
  if (!outcome.ok) throw new Error(String(outcome.error));
  return outcome.value as string | null;
}

/** The stored revision once the page's own start-up writes have settled. */
async function settledRevision(): Promise<number | null> {
  let previous = await load();
  for (let stable = 0; stable < 3;) {
    await new Promise((done) => setTimeout(done, 500));
    const current = await load();
    stable = current === previous ? stable + 1 : 0;
    previous = current;
  }
  return previous === null ? null : (JSON.parse(previous) as { revision: number }).revision;
}

function storedRow(): { revision: number; document: string } {
  const database = join(run.sandbox.dataDir, "ivra.sqlite3");
  return {
    revision: Number(sqlite(database, "SELECT revision FROM workspace WHERE id = 1")),
    document: sqlite(database, "SELECT document FROM workspace WHERE id = 1"),
  };
}

function backupFiles(): string[] {
  const folder = join(run.sandbox.dataDir, "backups");
  return existsSync(folder) ? readdirSync(folder).sort() : [];
}

describe("the six commands through the real bridge", () => {
  it("reads and writes the SQLite file and the backups folder", async () => {
    const { driver, sandbox } = run;
    let revision = await settledRevision();
    if (revision === null) {
      expect(await invoke(driver, "save_workspace", { document: workspace(0, "first") })).toEqual({
        ok: true,
        value: null,
        keys: null,
      });
      revision = 0;
    }

    const info = await invoke(driver, "desktop_info");
    expect(info.ok && info.keys).toEqual(["dataDir", "databasePath", "backupsDir", "backups"]);
    expect(info.ok && info.value).toEqual({
      dataDir: sandbox.dataDir,
      databasePath: join(sandbox.dataDir, "ivra.sqlite3"),
      backupsDir: join(sandbox.dataDir, "backups"),
      backups: [],
    });

    // A plain save: the exact text is stored and the day's copy holds the previous document.
    const before = storedRow().document;
    const second = workspace(revision + 1, "second");
    expect(
      await invoke(driver, "save_workspace", { document: second, expectedRevision: revision }),
    ).toEqual({ ok: true, value: null, keys: null });
    expect(storedRow()).toEqual({ revision: revision + 1, document: second });
    const daily = `auto-${new Date().toISOString().slice(0, 10)}.json`;
    expect(backupFiles()).toEqual([daily]);
    expect(readFileSync(join(sandbox.dataDir, "backups", daily), "utf8")).toBe(before);

    // backupBefore true makes a before-restore copy of the replaced document.
    const third = workspace(revision + 2, "third");
    expect(
      await invoke(driver, "save_workspace", {
        document: third,
        expectedRevision: revision + 1,
        backupBefore: true,
      }),
    ).toMatchObject({ ok: true, value: null });
    const restoreCopy = backupFiles().find((name) => name.startsWith("before-restore-"));
    expect(restoreCopy).toMatch(/^before-restore-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{9}Z\.json$/);
    expect(readFileSync(join(sandbox.dataDir, "backups", restoreCopy!), "utf8")).toBe(second);

    const created = await invoke(driver, "create_backup");
    expect(created.ok && created.keys).toEqual(["name", "createdAt", "size"]);
    const copy = (created as { value: { name: string; createdAt: string; size: number } }).value;
    expect(copy.name).toMatch(/^manual-.*Z\.json$/);
    expect(copy.createdAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(copy.size).toBe(Buffer.byteLength(third));
    expect(readFileSync(join(sandbox.dataDir, "backups", copy.name), "utf8")).toBe(third);

    expect(await invoke(driver, "read_backup", { name: copy.name })).toMatchObject({
      ok: true,
      value: third,
    });
    expect(await load()).toBe(third);

    const listed = await invoke(driver, "desktop_info");
    const backups = (listed as { value: { backups: { name: string }[] } }).value.backups;
    expect(backups.map((backup) => backup.name).sort()).toEqual(backupFiles());
    expect(backups[0].name).toBe(copy.name);

    expect(await invoke(driver, "open_data_folder")).toMatchObject({ ok: true, value: null });
    await waitFor(
      // The handler's Exec line takes %u, which GIO fills with the local path.
      () => (readLog(sandbox.openerLog).includes(sandbox.dataDir) ? true : undefined),
      "the data folder to be handed to the opener",
    );
  });

  it("refuses arguments that do not fit with a text and writes nothing", async () => {
    const { driver } = run;
    const row = storedRow();
    const files = backupFiles();
    const next = workspace(row.revision + 1, "refused");
    const cases: [string, unknown, RegExp][] = [
      ["save_workspace", undefined, /^Argumentos inválidos para save_workspace: "document"/],
      ["save_workspace", { document: 5 }, /"document" deve ser um texto/],
      ["save_workspace", [next], /devem ser um objeto/],
      ["save_workspace", { document: next, expectedRevision: -1 }, /"expectedRevision"/],
      ["save_workspace", { document: next, expectedRevision: 1.5 }, /"expectedRevision"/],
      ["save_workspace", { document: next, expectedRevision: "3" }, /"expectedRevision"/],
      [
        "save_workspace",
        { document: next, expectedRevision: { $number: "NaN" } },
        /"expectedRevision"/,
      ],
      ["save_workspace", { document: next, backupBefore: "yes" }, /"backupBefore"/],
      ["read_backup", {}, /^Argumentos inválidos para read_backup: "name" deve ser um texto\.$/],
      ["read_backup", { name: 7 }, /"name" deve ser um texto/],
      ["drop_everything", {}, /^O Ivra não conhece o comando "drop_everything"\.$/],
      // Body failures travel the same way: a plain string.
      [
        "save_workspace",
        { document: next, expectedRevision: row.revision + 5 },
        /^REVISION_CONFLICT: /,
      ],
      [
        "read_backup",
        { name: "../ivra.sqlite3" },
        /^A cópia solicitada não está na pasta de backups do Ivra\.$/,
      ],
    ];
    for (const [name, args, text] of cases) {
      const outcome = await invoke(driver, name, args);
      expect(outcome, `${name} ${JSON.stringify(args)}`).toMatchObject({
        ok: false,
        errorType: "string",
      });
      expect((outcome as { error: string }).error).toMatch(text);
    }
    expect(storedRow()).toEqual(row);
    expect(backupFiles()).toEqual(files);
  });

  it("answers long results, fetched from the UI scheme, with the same promise", async () => {
    const { driver } = run;
    const revision = storedRow().revision;
    // About 1 MiB with escapes and non-ASCII text: well past the size sent inline.
    const long = workspace(revision + 1, 'ção \\"x\\" '.repeat(90_000));
    expect(
      await invoke(driver, "save_workspace", { document: long, expectedRevision: revision }),
    ).toMatchObject({ ok: true, value: null });
    expect(await load()).toBe(long);
    const created = await invoke(driver, "create_backup");
    const name = (created as { value: { name: string } }).value.name;
    expect(await invoke(driver, "read_backup", { name })).toMatchObject({ ok: true, value: long });
    // An id the host did not hand out finds nothing.
    const again = await driver.executeAsyncScript<number>(
      `const done = arguments[0];
       fetch("ivra://localhost/.ivra-reply/00000000-0000-4000-8000-000000000000")
         .then((response) => done(response.status), () => done(-1));`,
    );
    expect(again).toBe(404);
  });

  it("posts long documents apart from the message and keeps refusing bad arguments", async () => {
    const { driver } = run;
    const row = storedRow();
    const files = backupFiles();
    // Past the size that travels in the message: the document is posted as the request body.
    const big = workspace(row.revision + 1, 'ção \\"y\\" 😀 '.repeat(40_000));
    const refusals: [unknown, RegExp][] = [
      [
        { document: big, expectedRevision: -1 },
        /^Argumentos inválidos para save_workspace: "expectedRevision"/,
      ],
      [{ document: big, expectedRevision: row.revision, backupBefore: "yes" }, /"backupBefore"/],
      [{ document: big, expectedRevision: row.revision + 7 }, /^REVISION_CONFLICT: /],
      [{ document: big.slice(0, -1), expectedRevision: row.revision }, /./],
    ];
    for (const [args, text] of refusals) {
      const outcome = await invoke(driver, "save_workspace", args);
      expect(outcome).toMatchObject({ ok: false, errorType: "string" });
      expect((outcome as { error: string }).error).toMatch(text);
    }
    expect(storedRow()).toEqual(row);
    expect(backupFiles()).toEqual(files);

    expect(
      await invoke(driver, "save_workspace", { document: big, expectedRevision: row.revision }),
    ).toMatchObject({ ok: true, value: null });
    expect(storedRow()).toEqual({ revision: row.revision + 1, document: big });
    // Read back twice: first the text the page sent is named, then a changed store is sent whole.
    expect(await load()).toBe(big);
    const bigger = workspace(row.revision + 2, "ñ".repeat(50_000));
    sqlite(
      join(run.sandbox.dataDir, "ivra.sqlite3"),
      `UPDATE workspace SET revision = ${row.revision + 2}, document = '${bigger}' WHERE id = 1`,
    );
    expect(await load()).toBe(bigger);
    expect(await load()).toBe(bigger);
  });

  it("sends pieced documents as patches of the text both sides hold", async () => {
    const { driver } = run;
    const revision = storedRow().revision;
    // Runs in the page: builds pieced documents that share their filler pieces, saves them one
    // after another and two at once, and reports what the bridge gave back.
    const outcome = await driver.executeAsyncScript<{
      texts: string[];
      results: unknown[];
      sameObjectBack: boolean;
      lonelySurrogate: { ok: boolean; error?: unknown };
    }>(
      `const [revision, done] = arguments;
       const host = window.__IVRA_HOST__;
       const piece = (text) => Object.freeze({ text });
       const fillers = Array.from({ length: 60 }, (_, index) => piece("ção 😀 " + index + " ".repeat(2000)));
       const pieced = (next, extra) => ({
         textPieces: [
           piece('{"version":1,"revision":' + next + ',"subjects":[],"nodes":[],"tasks":[],"resources":[],"sessions":[],"settings":{"note":"'),
           ...fillers.slice(0, 30), ...extra, ...fillers.slice(30),
           piece('"},"timer":{}}'),
         ],
       });
       const joined = (value) => value.textPieces.map((item) => item.text).join("");
       const save = (document, expectedRevision) =>
         host.invoke("save_workspace", { document, expectedRevision }).then(
           (value) => ({ ok: true, value }), (error) => ({ ok: false, error }));
       (async () => {
         const first = pieced(revision + 1, []);
         const results = [await save(first, revision)];
         const loaded = await host.invoke("load_workspace", {}, { piecedText: true });
         const loadedJoined = await host.invoke("load_workspace", {});
         const second = pieced(revision + 2, [piece("nova")]);
         results.push(await save(second, revision + 1));
         // Two saves at once from the same revision: the host runs them in either order, so one
         // is stored and the other refused, each built from the patch the page sent.
         const third = pieced(revision + 3, [piece("terceira")]);
         const rival = pieced(revision + 3, [piece("rival")]);
         results.push(...(await Promise.all([save(third, revision + 2), save(rival, revision + 2)])));
         const lonelySurrogate = await save(pieced(revision + 4, [piece("\ud800")]), revision + 3);
         done({
           texts: [first, second, third, rival].map(joined),
           results,
           sameObjectBack: loaded === first && loadedJoined === joined(first),
           lonelySurrogate,
         });
       })().catch((error) => done({ failed: String(error) }));`,
      revision,
    );
    const [first, second, third, rival] = outcome.results as { ok: boolean; error?: string }[];
    expect([first, second]).toEqual([
      { ok: true, value: null },
      { ok: true, value: null },
    ]);
    expect(outcome.sameObjectBack).toBe(true);
    expect([third.ok, rival.ok].sort()).toEqual([false, true]);
    expect((third.ok ? rival : third).error).toMatch(/^REVISION_CONFLICT: /);
    const stored = outcome.texts[third.ok ? 2 : 3];
    expect(outcome.lonelySurrogate.ok).toBe(false);
    expect(storedRow()).toEqual({ revision: revision + 3, document: stored });
    expect(await load()).toBe(stored);
  });

  it("serves the page from its own secure origin under the content security policy", async () => {
    const page = await run.driver.executeAsyncScript<Record<string, unknown>>(
      `const done = arguments[0];
       let evalRefused = false;
       try { eval("1"); } catch { evalRefused = true; }
       fetch(location.href).then((response) => done({
         href: location.href,
         secure: isSecureContext,
         subtle: typeof crypto.subtle?.digest,
         locks: typeof navigator.locks?.request,
         indexedDB: typeof indexedDB?.open,
         localStorage: typeof localStorage?.setItem,
         evalRefused,
         policy: response.headers.get("content-security-policy"),
         type: response.headers.get("content-type"),
         hostFrozen: Object.isFrozen(window.__IVRA_HOST__),
       }), (error) => done({ fetchError: String(error) }));`,
    );
    expect(page).toEqual({
      href: "ivra://localhost/index.html",
      secure: true,
      subtle: "function",
      locks: "function",
      indexedDB: "function",
      localStorage: "function",
      evalRefused: true,
      policy:
        "default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; " +
        "img-src 'self' data: blob:; font-src 'self' data:; connect-src 'self'; " +
        "object-src 'none'; base-uri 'self'; form-action 'none'; frame-src 'none'",
      type: "text/html; charset=utf-8",
      hostFrozen: true,
    });
  });
});
