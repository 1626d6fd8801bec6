import { join } from "node:path";
import { By, until } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import {
  createSandbox,
  removeSandbox,
  sqlite,
  startDesktop,
  waitFor,
  type DesktopRun,
} from "./support/desktopHost";

interface StoredCurriculum {
  revision: number;
  subjects: Array<{ id: string; title: string; description: string; color: string }>;
}

let run: DesktopRun | null = null;

afterEach(async () => {
  await run?.stop();
  if (run) removeSandbox(run.sandbox);
  run = null;
});

function storedDocument(desktop: DesktopRun): StoredCurriculum | null {
  const database = join(desktop.sandbox.dataDir, "ivra.sqlite3");
  const text = sqlite(database, "SELECT document FROM workspace");
  return text === "" ? null : (JSON.parse(text) as StoredCurriculum);
}

describe("the curriculum view in the desktop program", () => {
  it("stores a subject created through its form in the database", async () => {
    run = await startDesktop(createSandbox());
    const { driver } = run;
    await driver.wait(until.elementLocated(By.css("main#main-content h1")), 20_000);
    await driver.executeScript('location.hash = "#curriculum";');
    const create = await driver.wait(
      until.elementLocated(By.xpath('//button[normalize-space(.)="Criar primeira disciplina"]')),
      10_000,
    );
    await create.click();
    const title = await driver.wait(until.elementLocated(By.id("subject-title")), 10_000);
    await title.sendKeys("Química orgânica");
    await driver.findElement(By.id("subject-description")).sendKeys("Funções e reações");
    await driver.findElement(By.xpath('//button[normalize-space(.)="Salvar disciplina"]')).click();

    const stored = await waitFor(() => {
      const document = storedDocument(run!);
      return document && document.subjects.length > 0 ? document : undefined;
    }, "the database to hold the new subject");
    expect(stored.subjects).toEqual([
      expect.objectContaining({
        title: "Química orgânica",
        description: "Funções e reações",
        color: "forest",
      }),
    ]);
    const heading = await driver.wait(until.elementLocated(By.css(".subject-overview h2")), 10_000);
    expect(await heading.getText()).toBe("Química orgânica");
  });
});
