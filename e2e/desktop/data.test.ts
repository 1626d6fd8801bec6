import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { By, until, type WebDriver } from "selenium-webdriver";
import { describe, expect, it } from "vitest";
import { prepareRestore, readBackupText } from "../../model";
import { sqlite, waitFor } from "./support/desktopHost";
import { startDesktopSuite } from "./support/desktopSuite";

const DRAFTS_KEY = "orbel.resource-drafts.v1";

const run = startDesktopSuite({ waitForView: true });

function storedDocument(): string {
  return sqlite(join(run.sandbox.dataDir, "ivra.sqlite3"), "SELECT document FROM workspace");
}

function backupsFolder(): string {
  return join(run.sandbox.dataDir, "backups");
}

function backupNames(): string[] {
  try {
    return readdirSync(backupsFolder()).sort();
  } catch {
    return [];
  }
}

/** A button by its visible text or its accessible label, once it is enabled. */
async function button(driver: WebDriver, name: string) {
  const found = await driver.wait(
    until.elementLocated(
      By.xpath(`//button[normalize-space(.)="${name}" or @aria-label="${name}"]`),
    ),
    15_000,
  );
  await driver.wait(until.elementIsEnabled(found), 15_000);
  return {
    // Clicked from the page: the driver's pointer refuses elements that the small window's
    // layout puts partly out of view.
    click: () => driver.executeScript("arguments[0].click();", found),
  };
}

async function waitForText(driver: WebDriver, text: string) {
  return driver.wait(
    until.elementLocated(
      By.xpath(
        `//p[contains(normalize-space(.), "${text}")] | //*[contains(normalize-space(text()), "${text}")]`,
      ),
    ),
    20_000,
  );
}

async function openView(driver: WebDriver, view: string, heading: string) {
  await driver.executeScript(`location.hash = "#${view}";`);
  await driver.wait(
    until.elementLocated(By.xpath(`//main//h1[normalize-space(.)="${heading}"]`)),
    15_000,
  );
}

/** Adds the tasks template (one subject, two tasks) through the import view. */
async function importTasksTemplate(driver: WebDriver) {
  await openView(driver, "import", "Importar dados");
  await (await button(driver, "Tarefas e marcos")).click();
  await (await button(driver, "Usar modelo")).click();
  await (await button(driver, "Validar JSON")).click();
  await (await button(driver, "Importar dados")).click();
  await waitForText(driver, "Importação concluída.");
}

/** The figures of a counts grid inside the region labelled `region`. */
async function figures(driver: WebDriver, region: string): Promise<Record<string, string>> {
  return driver.executeScript<Record<string, string>>(
    `const heading = [...document.querySelectorAll("h2")].find((h) => h.textContent === arguments[0]);
     const grid = heading.closest("section").querySelector(".counts-grid");
     return Object.fromEntries([...grid.querySelectorAll("dt")].map((dt) => [dt.textContent, dt.nextElementSibling.textContent]));`,
    region,
  );
}

describe("data and backups in the desktop program", () => {
  it("creates a host copy, previews it, and restores it keeping the replaced workspace", async () => {
    const { driver } = run;
    await importTasksTemplate(driver);
    await openView(driver, "data", "Dados e backups");
    // The import was the first change of the day: the host already keeps its daily copy.
    await button(driver, "Atualizar lista");
    const paths = await driver.findElement(By.css(".data-paths")).getText();
    expect(paths).toContain(join(run.sandbox.dataDir, "ivra.sqlite3"));

    await (await button(driver, "Criar backup")).click();
    const saved = await waitForText(driver, "Backup salvo: manual-");
    const savedText = (await saved.getAttribute("textContent")) ?? "";
    const name = /Backup salvo: (manual-[^ ]+\.json)\./.exec(savedText)![1];
    expect(backupNames().filter((file) => file.startsWith("manual-"))).toEqual([name]);
    const copy = readFileSync(join(backupsFolder(), name), "utf8");
    expect(copy).toBe(storedDocument());
    await button(driver, `Preparar restauração de ${name}`);

    // Change the workspace and leave a resource draft behind.
    await importTasksTemplate(driver);
    await driver.executeScript(
      `localStorage.setItem(arguments[0], JSON.stringify({ n1: { title: "Rascunho" } }));`,
      DRAFTS_KEY,
    );
    await openView(driver, "data", "Dados e backups");
    const replaced = storedDocument();
    expect(JSON.parse(replaced).tasks).toHaveLength(4);

    await (await button(driver, `Preparar restauração de ${name}`)).click();
    await waitForText(driver, "Arquivo selecionado: " + name);
    expect(await figures(driver, "Prévia da restauração")).toMatchObject({
      Disciplinas: "1",
      "Tarefas e marcos": "2",
    });
    expect(await driver.findElement(By.id("backup-text")).getAttribute("value")).toBe(copy);

    await (await button(driver, "Restaurar este backup")).click();
    await (await button(driver, "Confirmar restauração")).click();
    await waitForText(driver, "Restauração concluída.");

    const restored = JSON.parse(storedDocument()) as { revision: number; tasks: unknown[] };
    expect(restored.tasks).toHaveLength(2);
    expect(restored.revision).toBe(JSON.parse(replaced).revision + 1);
    // The host stored the copy it held, with the two members the page decided written last
    // (the page writes them in the document's own order), and that is the page's workspace.
    expect(Object.keys(restored).slice(-2)).toEqual(["revision", "timer"]);
    expect(restored).toEqual(prepareRestore(readBackupText(copy), JSON.parse(replaced).revision));
    const beforeRestore = backupNames().filter((file) => file.startsWith("before-restore-"));
    expect(beforeRestore).toHaveLength(1);
    expect(readFileSync(join(backupsFolder(), beforeRestore[0]), "utf8")).toBe(replaced);
    await button(driver, `Preparar restauração de ${beforeRestore[0]}`);
    expect(
      await driver.executeScript(
        `return [localStorage.getItem(arguments[0]), sessionStorage.getItem(arguments[0])];`,
        DRAFTS_KEY,
      ),
    ).toEqual([null, null]);
    expect(await figures(driver, "Workspace atual")).toMatchObject({ "Tarefas e marcos": "2" });

    // The next change reads the restored document back and stores over it.
    await importTasksTemplate(driver);
    const changed = JSON.parse(storedDocument()) as { revision: number; tasks: unknown[] };
    expect(changed.revision).toBe(restored.revision + 1);
    expect(changed.tasks).toHaveLength(4);

    // A pasted backup is handed to the host while it is previewed, and restored from there.
    await openView(driver, "data", "Dados e backups");
    await driver.executeScript(
      `const area = document.getElementById("backup-text");
       const setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set;
       setValue.call(area, arguments[0]);
       area.dispatchEvent(new Event("input", { bubbles: true }));`,
      replaced,
    );
    await (await button(driver, "Validar backup")).click();
    await (await button(driver, "Restaurar este backup")).click();
    await (await button(driver, "Confirmar restauração")).click();
    await waitForText(driver, "Restauração concluída.");
    const pasted = JSON.parse(storedDocument()) as Record<string, unknown>;
    expect(Object.keys(pasted).slice(-2)).toEqual(["revision", "timer"]);
    expect(pasted).toEqual(prepareRestore(readBackupText(replaced), changed.revision));
  });

  it("takes a backup file dropped on the restore panel as chosen", async () => {
    const { driver } = run;
    await openView(driver, "data", "Dados e backups");
    const text = storedDocument();
    const taken = await driver.executeScript<boolean>(
      `const transfer = new DataTransfer();
       transfer.items.add(new File([arguments[0]], "solto.json", { type: "application/json" }));
       const area = document.getElementById("backup-text");
       for (const type of ["dragenter", "dragover"]) {
         area.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: transfer }));
       }
       return !area.dispatchEvent(
         new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: transfer }),
       );`,
      text,
    );
    expect(taken).toBe(true);
    await waitForText(driver, "Arquivo selecionado: solto.json");
    expect(await driver.findElement(By.id("backup-text")).getAttribute("value")).toBe(text);
  });

  it("opens the data folder through the host", async () => {
    const { driver } = run;
    await openView(driver, "data", "Dados e backups");
    await (await button(driver, "Abrir pasta de dados")).click();
    await waitFor(() => {
      try {
        const log = readFileSync(run.sandbox.openerLog, "utf8");
        return log.includes(run.sandbox.dataDir) ? true : undefined;
      } catch {
        return undefined;
      }
    }, "the data folder to be handed to the opener");
  });
});
