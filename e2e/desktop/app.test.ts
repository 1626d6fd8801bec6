import { join } from "node:path";
import { By, until, type WebDriver } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import {
  createSandbox,
  instanceLockIsFree,
  invoke,
  removeSandbox,
  sqlite,
  startDesktop,
  waitFor,
  type DesktopRun,
} from "./support/desktopHost";

interface StoredWorkspace {
  revision: number;
  timer: { status: string; ownerId: string | null; phaseId: string | null };
  sessions: Array<{ id: string; durationMs: number }>;
}

let run: DesktopRun | null = null;

afterEach(async () => {
  await run?.stop();
  if (run) removeSandbox(run.sandbox);
  run = null;
});

async function startProgram(): Promise<DesktopRun> {
  run = await startDesktop(createSandbox());
  await run.driver.wait(until.elementLocated(By.css("main#main-content h1")), 20_000);
  return run;
}

function databaseOf(desktop: DesktopRun): string {
  return join(desktop.sandbox.dataDir, "ivra.sqlite3");
}

function storedRow(desktop: DesktopRun): { revision: number; document: StoredWorkspace } | null {
  const line = sqlite(databaseOf(desktop), "SELECT revision || char(9) || document FROM workspace");
  if (line === "") return null;
  const tab = line.indexOf("\t");
  return {
    revision: Number(line.slice(0, tab)),
    document: JSON.parse(line.slice(tab + 1)) as StoredWorkspace,
  };
}

async function storedWhen(desktop: DesktopRun, accept: (document: StoredWorkspace) => boolean) {
  return waitFor(() => {
    const row = storedRow(desktop);
    return row && accept(row.document) ? row.document : undefined;
  }, "the database to hold the expected workspace");
}

async function buttonNamed(driver: WebDriver, name: string) {
  const button = await driver.wait(
    until.elementLocated(By.xpath(`//button[normalize-space(.)="${name}"]`)),
    10_000,
  );
  await driver.wait(until.elementIsEnabled(button), 10_000);
  return button;
}

async function startFocus(desktop: DesktopRun): Promise<void> {
  await desktop.driver.executeScript('location.hash = "#focus";');
  await (await buttonNamed(desktop.driver, "Iniciar foco")).click();
  await buttonNamed(desktop.driver, "Pausar");
}

describe("the desktop program", () => {
  it("stores the empty workspace at revision 0 on the first start", async () => {
    const desktop = await startProgram();
    const stored = await storedWhen(desktop, () => true);
    expect(stored).toMatchObject({ version: 1, revision: 0, sessions: [], subjects: [] });
    expect(storedRow(desktop)?.revision).toBe(0);
    expect(sqlite(databaseOf(desktop), "PRAGMA user_version")).toBe("1");
    const footer = await desktop.driver.findElement(By.css(".app-footer")).getText();
    expect(footer).toContain("Seus dados ficam neste computador");
    expect(await desktop.driver.findElements(By.linkText("Instalar no Windows"))).toHaveLength(0);
  });

  it("records a running timer into a study session in the file", async () => {
    const desktop = await startProgram();
    await startFocus(desktop);
    const stored = await storedWhen(
      desktop,
      (document) => (document.sessions[0]?.durationMs ?? 0) >= 2000,
    );
    expect(stored.timer.status).toBe("running");
    expect(stored.sessions).toHaveLength(1);
    expect(stored.sessions[0].id).toBe(stored.timer.phaseId);
  });

  it("records the last stretch, pauses and closes when the window is closed while the timer runs", async () => {
    const desktop = await startProgram();
    await startFocus(desktop);
    const before = await storedWhen(desktop, (document) => document.sessions.length === 1);

    await invoke(desktop.driver, "automation_request_close");
    await waitFor(
      () => (instanceLockIsFree(desktop.sandbox) ? true : undefined),
      "the program to end after its window closed",
    );

    const after = storedRow(desktop)!.document;
    expect(after.timer.status).toBe("paused");
    expect(after.timer.phaseId).toBe(before.timer.phaseId);
    expect(after.revision).toBeGreaterThan(before.revision);
    expect(after.sessions[0].durationMs).toBeGreaterThan(before.sessions[0].durationMs);
  });

  it("closes at once, recording nothing, while the timer is idle", async () => {
    const desktop = await startProgram();
    const before = await storedWhen(desktop, () => true);
    await invoke(desktop.driver, "automation_request_close");
    await waitFor(
      () => (instanceLockIsFree(desktop.sandbox) ? true : undefined),
      "the program to end after its window closed",
    );
    expect(storedRow(desktop)?.document).toEqual(before);
  });
});
