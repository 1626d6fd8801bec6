import { readdirSync, readFileSync, readlinkSync } from "node:fs";
import { join } from "node:path";
import { By, Key, until, type WebDriver } from "selenium-webdriver";
import { afterAll, describe, expect, it } from "vitest";
import {
  createSandbox,
  hostBinary,
  readLog,
  removeSandbox,
  sqlite,
  startDesktop,
  waitFor,
  type DesktopRun,
  type Sandbox,
} from "./support/desktopHost";

const sandbox = createSandbox();
const runs: DesktopRun[] = [];

afterAll(async () => {
  for (const run of runs) await run.stop();
  removeSandbox(sandbox);
});

async function start(): Promise<WebDriver> {
  const run = await startDesktop(sandbox);
  runs.push(run);
  await run.driver.executeScript(`window.location.hash = "#resources";`);
  await run.driver.wait(until.elementLocated(By.css(".resources-view")), 30_000);
  return run.driver;
}

function storedResources(): Array<{ id: string; title: string; content: string }> {
  const text = sqlite(join(sandbox.dataDir, "ivra.sqlite3"), "SELECT document FROM workspace;");
  return text === "" ? [] : (JSON.parse(text) as { resources: [] }).resources;
}

/** Whether WebKit's page storage files under the sandbox hold `text` (stored as UTF-16). */
function pageStorageOnDiskHolds(box: Sandbox, text: string): boolean {
  const wanted = Buffer.from(text, "utf16le");
  const files = readdirSync(box.root, { recursive: true, withFileTypes: true });
  return files.some((entry) => {
    if (!entry.isFile() || !/localstorage/i.test(join(entry.parentPath, entry.name))) return false;
    try {
      return readFileSync(join(entry.parentPath, entry.name)).includes(wanted);
    } catch {
      return false;
    }
  });
}

/** The program of this sandbox: the host binary whose runtime folder is the sandbox's own. */
function programPid(box: Sandbox): number | undefined {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) !== hostBinary) continue;
      const environment = readFileSync(`/proc/${entry}/environ`, "utf8").split("\0");
      if (environment.includes(`XDG_RUNTIME_DIR=${box.runtimeDir}`)) return Number(entry);
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return undefined;
}

async function button(driver: WebDriver, name: string) {
  return driver.findElement(By.xpath(`//button[normalize-space(.)="${name}"]`));
}

async function noteText(driver: WebDriver) {
  return driver.findElement(By.css("textarea.editor-text"));
}

describe("resources in the desktop program", () => {
  it("stores a note typed through the UI in the database", async () => {
    const driver = await start();
    await (await button(driver, "Nova nota")).click();
    const title = await driver.wait(until.elementLocated(By.id("new-resource-title")), 10_000);
    await title.sendKeys("Integrais");
    await (await button(driver, "Criar nota")).click();
    const text = await driver.wait(until.elementLocated(By.css("textarea.editor-text")), 10_000);
    await text.sendKeys("Área sob a curva. [Leia mais](https://example.org/integrais)");
    await waitFor(
      () =>
        storedResources().some((item) => item.content.includes("Área sob a curva"))
          ? true
          : undefined,
      "the note to reach the database",
      30_000,
    );
    expect(storedResources()).toEqual([
      expect.objectContaining({
        title: "Integrais",
        content: "Área sob a curva. [Leia mais](https://example.org/integrais)",
      }),
    ]);
  });

  it("hands a link of the preview to the system's opener and stays on its page", async () => {
    const driver = runs[0].driver;
    const page = await driver.getCurrentUrl();
    await (await button(driver, "Prévia")).click();
    const link = await driver.wait(until.elementLocated(By.linkText("Leia mais")), 10_000);
    await link.click();
    await waitFor(
      () =>
        readLog(sandbox.openerLog).includes("https://example.org/integrais") ? true : undefined,
      "the address to be handed to the opener",
    );
    expect(await driver.getCurrentUrl()).toBe(page);
    expect(await driver.getAllWindowHandles()).toHaveLength(1);
    await (await button(driver, "Editar")).click();
  });

  it("restores a draft left in the page's storage when the program was killed", async () => {
    const driver = runs[0].driver;
    // An empty title keeps the draft from being saved, so the kill finds it only in page storage.
    const title = await driver.findElement(By.id("resource-title"));
    await title.sendKeys(Key.chord(Key.CONTROL, "a"), Key.BACK_SPACE);
    await (await noteText(driver)).sendKeys(" Rascunho final");
    await waitFor(
      () => (pageStorageOnDiskHolds(sandbox, "Rascunho final") ? true : undefined),
      "the draft to reach the page's storage on disk",
      30_000,
    );
    const pid = programPid(sandbox);
    expect(pid).toBeDefined();
    process.kill(pid!, "SIGKILL");
    await runs[0].stop();
    expect(storedResources()[0]).toMatchObject({ title: "Integrais" });
    expect(storedResources()[0].content).not.toContain("Rascunho final");

    const next = await start();
    const restored = await next.wait(until.elementLocated(By.css("textarea.editor-text")), 30_000);
    expect(await restored.getAttribute("value")).toContain("Rascunho final");
    await next.wait(
      until.elementLocated(By.xpath(`//*[.="O título não pode ficar vazio."]`)),
      10_000,
    );
    await (await next.findElement(By.id("resource-title"))).sendKeys("Integrais");
    await waitFor(
      () => (storedResources()[0].content.endsWith("Rascunho final") ? true : undefined),
      "the restored draft to be saved",
      30_000,
    );
    expect(storedResources()[0].title).toBe("Integrais");
  });
});
