import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { By, until } from "selenium-webdriver";
import { describe, expect, it } from "vitest";
import { importTemplateText } from "../../model";
import { sqlite, waitFor } from "./support/desktopHost";
import { startDesktopSuite } from "./support/desktopSuite";

const run = startDesktopSuite({ waitForView: true });

function downloaded(): string[] {
  try {
    return readdirSync(run.sandbox.downloadsDir).sort();
  } catch {
    return [];
  }
}

describe("import view in the desktop window", () => {
  it("saves the template offered by Baixar modelo, and a second one beside the first", async () => {
    const { driver, sandbox } = run;
    await driver.executeScript("window.location.hash = '#import';");
    const tasksTab = await driver.wait(
      until.elementLocated(
        By.xpath('//button[@role="tab" and normalize-space(.)="Tarefas e marcos"]'),
      ),
      15_000,
    );
    await driver.executeScript("arguments[0].click();", tasksTab);
    const save = await driver.wait(
      until.elementLocated(By.xpath('//button[normalize-space(.)="Baixar modelo"]')),
      15_000,
    );
    for (const expected of [
      ["ivra-tasks-modelo.json"],
      ["ivra-tasks-modelo (2).json", "ivra-tasks-modelo.json"],
    ]) {
      await driver.executeScript("arguments[0].click();", save);
      await waitFor(
        () => (downloaded().length === expected.length ? true : undefined),
        "the saved template",
      );
      expect(downloaded()).toEqual(expected);
    }
    for (const name of downloaded()) {
      expect(readFileSync(join(sandbox.downloadsDir, name), "utf8")).toBe(
        importTemplateText("tasks"),
      );
    }
    // The page stayed where it was.
    expect(await driver.getCurrentUrl()).toMatch(/^ivra:\/\/localhost\/.*#import$/);
  });

  it("imports a title holding a lone surrogate, as JSON.parse reads its escape", async () => {
    const { driver, sandbox } = run;
    const tasksTab = await driver.findElement(
      By.xpath('//button[@role="tab" and normalize-space(.)="Tarefas e marcos"]'),
    );
    await driver.executeScript("arguments[0].click();", tasksTab);
    const file = String.raw`{"version":1,"type":"tasks","tasks":[{"title":"Lista \ud800 final"}]}`;
    await driver.findElement(By.css("textarea")).sendKeys(file);
    for (const name of ["Validar JSON", "Importar dados"]) {
      const button = await driver.wait(
        until.elementLocated(By.xpath(`//button[normalize-space(.)="${name}"]`)),
        15_000,
      );
      await driver.wait(until.elementIsEnabled(button), 15_000);
      await driver.executeScript("arguments[0].click();", button);
    }
    await driver.wait(
      until.elementLocated(By.xpath('//*[contains(normalize-space(.), "Importação concluída.")]')),
      20_000,
    );
    const stored = sqlite(join(sandbox.dataDir, "ivra.sqlite3"), "SELECT document FROM workspace");
    expect(stored).toContain(String.raw`"title":"Lista \ud800 final"`);
  });
});
