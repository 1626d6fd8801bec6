import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { By, until } from "selenium-webdriver";
import { describe, expect, it } from "vitest";
import { importTemplateText } from "../../model";
import { waitFor } from "./support/desktopHost";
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
});
