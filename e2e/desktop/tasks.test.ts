import { join } from "node:path";
import { By, Key, until, type WebDriver } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import type { Task } from "../../model";
import {
  createSandbox,
  removeSandbox,
  sqlite,
  startDesktop,
  waitFor,
  type DesktopRun,
} from "./support/desktopHost";

let run: DesktopRun | null = null;

afterEach(async () => {
  await run?.stop();
  if (run) removeSandbox(run.sandbox);
  run = null;
});

function storedTasks(desktop: DesktopRun): Task[] {
  const text = sqlite(
    join(desktop.sandbox.dataDir, "ivra.sqlite3"),
    "SELECT document FROM workspace",
  );
  return text === "" ? [] : (JSON.parse(text) as { tasks: Task[] }).tasks;
}

function tasksWhen(desktop: DesktopRun, accept: (tasks: Task[]) => boolean): Promise<Task[]> {
  return waitFor(() => {
    const tasks = storedTasks(desktop);
    return accept(tasks) ? tasks : undefined;
  }, "the database to hold the expected tasks");
}

async function button(driver: WebDriver, name: string) {
  const found = await driver.wait(
    until.elementLocated(
      By.xpath(`//button[normalize-space(.)="${name}" or @aria-label="${name}"]`),
    ),
    10_000,
  );
  await driver.wait(until.elementIsEnabled(found), 10_000);
  return found;
}

describe("tasks in the desktop program", () => {
  it("stores a task created in the form and a board move made with the keyboard", async () => {
    run = await startDesktop(createSandbox());
    const { driver } = run;
    await driver.wait(until.elementLocated(By.css("main#main-content h1")), 20_000);
    await driver.executeScript('location.hash = "#tasks";');

    for (const title of ["Ler capítulo 2", "Resolver lista 4"]) {
      await (await button(driver, "Nova tarefa")).click();
      const field = await driver.wait(until.elementLocated(By.id("task-title")), 10_000);
      await field.sendKeys(title);
      await (await button(driver, "Salvar tarefa")).click();
      await driver.wait(until.stalenessOf(field), 10_000);
    }
    const created = await tasksWhen(run, (tasks) => tasks.length === 2);
    expect(created.map((task) => [task.title, task.status])).toEqual([
      ["Ler capítulo 2", "todo"],
      ["Resolver lista 4", "todo"],
    ]);

    await (await button(driver, "Quadro")).click();
    const handle = await button(driver, "Arrastar tarefa Resolver lista 4");
    await driver.executeScript("arguments[0].focus();", handle);
    await driver.actions().sendKeys(Key.SPACE).perform();
    await driver.wait(until.elementLocated(By.css(".board.dragging")), 10_000);
    await driver.actions().sendKeys(Key.ARROW_RIGHT).perform();
    await driver.wait(
      until.elementTextIs(
        driver.findElement(By.css(".board-feedback")),
        "Posição 1 em Em andamento.",
      ),
      10_000,
    );
    // Drawn by the other column now, the card's handle keeps the focus for the drop key.
    expect(
      await driver.executeScript("return document.activeElement.getAttribute('aria-label');"),
    ).toBe("Arrastar tarefa Resolver lista 4");
    await driver.actions().sendKeys(Key.SPACE).perform();
    await driver.wait(
      until.elementTextIs(
        driver.findElement(By.css(".board-feedback")),
        "“Resolver lista 4” movida para Em andamento.",
      ),
      10_000,
    );
    const moved = await tasksWhen(run, (tasks) => tasks.some((task) => task.status === "doing"));
    expect(moved.find((task) => task.title === "Resolver lista 4")).toMatchObject({
      status: "doing",
      boardOrder: 0,
    });
    expect(moved.find((task) => task.title === "Ler capítulo 2")).toMatchObject({
      status: "todo",
      boardOrder: 0,
    });
  });
});
