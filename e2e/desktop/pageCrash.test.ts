import { readdirSync, readFileSync, readlinkSync } from "node:fs";
import { join } from "node:path";
import { By, until, type WebDriver } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import {
  createSandbox,
  hostBinary,
  removeSandbox,
  sqlite,
  startDesktop,
  waitFor,
  type DesktopRun,
  type Sandbox,
} from "./support/desktopHost";

interface StoredWorkspace {
  revision: number;
  timer: { status: string; ownerId: string | null; phaseId: string | null };
  sessions: Array<{ id: string; durationMs: number }>;
  [member: string]: unknown;
}

let run: DesktopRun | null = null;

afterEach(async () => {
  await run?.stop();
  if (run) removeSandbox(run.sandbox);
  run = null;
});

function stored(desktop: DesktopRun): StoredWorkspace | null {
  const text = sqlite(
    join(desktop.sandbox.dataDir, "ivra.sqlite3"),
    "SELECT document FROM workspace",
  );
  return text === "" ? null : (JSON.parse(text) as StoredWorkspace);
}

async function storedWhen(desktop: DesktopRun, accept: (document: StoredWorkspace) => boolean) {
  return waitFor(
    () => {
      const document = stored(desktop);
      return document && accept(document) ? document : undefined;
    },
    "the database to hold the expected workspace",
    30_000,
  );
}

function readProc(pid: string, file: string): string {
  try {
    return readFileSync(`/proc/${pid}/${file}`, "utf8");
  } catch {
    return "";
  }
}

function parentOf(pid: string): string {
  // The command name in /proc/<pid>/stat may hold spaces; the fields after it do not.
  const stat = readProc(pid, "stat");
  return stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1] ?? "";
}

/** The program of this sandbox and its page's web process, found by process ids. */
function processesOf(sandbox: Sandbox): { host: number; page: number | null } {
  const pids = readdirSync("/proc").filter((name) => /^\d+$/.test(name));
  const host = pids.find((pid) => {
    let exe = "";
    try {
      exe = readlinkSync(`/proc/${pid}/exe`);
    } catch {
      return false;
    }
    return (
      exe === hostBinary &&
      readProc(pid, "environ").split("\0").includes(`XDG_RUNTIME_DIR=${sandbox.runtimeDir}`)
    );
  });
  if (!host) throw new Error("the program of this test is not running");
  const page = pids.find(
    (pid) => parentOf(pid) === host && readProc(pid, "cmdline").includes("WebKitWebProcess"),
  );
  return { host: Number(host), page: page ? Number(page) : null };
}

async function buttonNamed(driver: WebDriver, name: string) {
  const button = await driver.wait(
    until.elementLocated(By.xpath(`//button[normalize-space(.)="${name}"]`)),
    30_000,
  );
  await driver.wait(until.elementIsEnabled(button), 10_000);
  return button;
}

describe("the page's web process dying", () => {
  it("shows the page again, with a running timer paused at its last checkpoint and nothing lost", async () => {
    run = await startDesktop(createSandbox());
    const desktop = run;
    const { driver } = desktop;
    await driver.wait(until.elementLocated(By.css("main#main-content h1")), 20_000);
    await driver.executeScript('location.hash = "#focus";');
    await (await buttonNamed(driver, "Iniciar foco")).click();
    const running = await storedWhen(
      desktop,
      (document) =>
        document.timer.status === "running" && (document.sessions[0]?.durationMs ?? 0) >= 2000,
    );

    const before = processesOf(desktop.sandbox);
    expect(before.page).not.toBeNull();
    process.kill(before.page!, "SIGKILL");
    // The program shows the page again in a new web process, whose app shell takes the timer
    // over. (WebDriver ends its session when the page crashes, so the new page is seen through
    // what it stores.) The last running document read before that is the one left at the crash,
    // including a save the page sent just before it died, which still finishes in the program.
    let atCrash = running;
    const recovered = await storedWhen(desktop, (document) => {
      if (document.timer.status === "running") atCrash = document;
      return document.timer.status === "paused";
    });
    expect(atCrash.timer.phaseId).toBe(running.timer.phaseId);
    const after = processesOf(desktop.sandbox);
    expect(after.host).toBe(before.host);
    expect(after.page).not.toBeNull();
    expect(after.page).not.toBe(before.page);

    // Paused with the time of the last checkpoint, not a moment more, and nothing else changed.
    expect(recovered.revision).toBe(atCrash.revision + 1);
    expect(recovered.timer).toEqual({ ...atCrash.timer, status: "paused", ownerId: null });
    expect({ ...recovered, revision: 0, timer: null }).toEqual({
      ...atCrash,
      revision: 0,
      timer: null,
    });
  });
});
