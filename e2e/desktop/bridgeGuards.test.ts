import { existsSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { invoke, sqlite } from "./support/desktopHost";
import { startDesktopSuite } from "./support/desktopSuite";

const run = startDesktopSuite();

/** The stored revision and document length, "" before the page stored anything. */
function storedRow(): string {
  const database = join(run.sandbox.dataDir, "ivra.sqlite3");
  if (!existsSync(database)) return "";
  return sqlite(database, "SELECT revision || ':' || length(document) FROM workspace WHERE id = 1");
}

/** The stored revision once the page's own start-up writes have settled. */
async function settledRow(): Promise<string> {
  let previous = "";
  for (let stable = 0; stable < 3;) {
    await new Promise((done) => setTimeout(done, 500));
    const current = storedRow();
    stable = current !== "" && current === previous ? stable + 1 : 0;
    previous = current;
  }
  return previous;
}

function workspace(revision: number): string {
  return `{"version":1,"revision":${revision},"subjects":[],"nodes":[],"tasks":[],"resources":[],"sessions":[],"settings":{},"timer":{}}`;
}

describe("the bridge refuses what the page did not mean to send", () => {
  it("takes names and texts whole: a NUL does not cut a call short", async () => {
    const row = await settledRow();
    const revision = Number(row.split(":")[0]);
    const cases: [string, unknown][] = [
      [
        "save_workspace\u0000evil",
        { document: workspace(revision + 1), expectedRevision: revision },
      ],
      ["load_workspace\u0000", {}],
      ["desktop_info\u0000x", {}],
    ];
    for (const [name, args] of cases) {
      const outcome = await invoke(run.driver, name, args);
      expect(outcome, JSON.stringify(name)).toMatchObject({ ok: false, errorType: "string" });
    }
    expect(storedRow()).toBe(row);
  });

  it("answers only the main frame, not a child frame of the same origin", async () => {
    const row = await settledRow();
    const outcome = await run.driver.executeAsyncScript<Record<string, unknown>>(
      `const done = arguments[0];
       const frame = document.createElement("iframe");
       document.body.append(frame);
       const child = frame.contentWindow;
       const handler = child.webkit && child.webkit.messageHandlers && child.webkit.messageHandlers.ivra;
       const message = handler
         ? handler.postMessage({ name: "load_workspace", args: "{}", known: "" }).then(String, String)
         : Promise.resolve("no handler");
       const posted = child
         .fetch("ivra://localhost/.ivra-call/save_workspace?args=%7B%7D&text=document", {
           method: "POST",
           body: "{}",
         })
         .then((response) => response.text(), String);
       Promise.all([message, posted]).then(([message, posted]) => {
         frame.remove();
         done({ message, posted });
       });`,
    );
    expect(outcome).toEqual({
      message: "0Esta página não pode chamar o Ivra.",
      posted: "0Esta página não pode chamar o Ivra.",
    });
    expect(storedRow()).toBe(row);
  });

  it("refuses a posted text past the limit without reading it into the store", async () => {
    const row = await settledRow();
    const revision = Number(row.split(":")[0]);
    const outcome = await run.driver.executeAsyncScript<{ ok: boolean; error?: unknown }>(
      `const [revision, done] = arguments;
       const document = "x".repeat(64 * 1024 * 1024 + 1);
       window.__IVRA_HOST__.invoke("save_workspace", { document, expectedRevision: revision }).then(
         () => done({ ok: true }), (error) => done({ ok: false, error }));`,
      revision,
    );
    expect(outcome).toEqual({
      ok: false,
      error: "A chamada ao Ivra ultrapassa o limite de 64 MB.",
    });
    expect(storedRow()).toBe(row);
  });
});
