import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { By, until } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import { resource, subject, task } from "../../model/testing/workspaceFixture";
import { VIEWS } from "../../ui/shell/navigation";
import { REPO_ROOT } from "../browser/support/productionBuild";
import { workspaceWith } from "../browser/support/seededWorkspace";
import {
  createSandbox,
  removeSandbox,
  startDesktop,
  storeWorkspace,
  type DesktopRun,
} from "./support/desktopHost";

const SCREENSHOTS = join(REPO_ROOT, "test-results", "desktop");

let run: DesktopRun | null = null;

afterEach(async () => {
  await run?.stop();
  if (run) removeSandbox(run.sandbox);
  run = null;
});

function studiedWorkspace(theme: "light" | "dark"): string {
  const base = workspaceWith({
    theme,
    subjects: [subject("mat", "Matemática"), subject("fis", "Física", { color: "amber" })],
    tasks: [
      task("t1", { title: "Lista de funções", subjectId: "mat", dueDate: "2026-12-20" }),
      task("t2", { title: "Simulado 1", subjectId: "fis", status: "doing", priority: "high" }),
      task("t3", { title: "Revisar geometria", status: "done" }),
    ],
  });
  return JSON.stringify({
    ...base,
    resources: [
      resource("r1", {
        title: "Resumo de funções",
        subjectId: "mat",
        content: "# Funções\n\nUma função associa cada **x** a um único *y*.",
      }),
    ],
  });
}

describe("every view in the window", () => {
  it.each(["light", "dark"] as const)(
    "fits the window and is photographed in the %s theme",
    async (theme) => {
      const sandbox = createSandbox();
      storeWorkspace(sandbox, studiedWorkspace(theme));
      run = await startDesktop(sandbox);
      const { driver } = run;
      mkdirSync(SCREENSHOTS, { recursive: true });
      for (const { id: view, label } of VIEWS) {
        await driver.executeScript(`location.hash = "#${view}";`);
        await driver.wait(
          until.elementLocated(
            By.xpath(`//main[@id="main-content"]//h1[normalize-space(.)="${label}"]`),
          ),
          20_000,
        );
        await driver.sleep(400);
        expect(await driver.executeScript("return document.documentElement.dataset.theme;")).toBe(
          theme,
        );
        // Nothing pushes the page sideways: the window never scrolls horizontally.
        const overflow = await driver.executeScript<number>(
          "return document.documentElement.scrollWidth - window.innerWidth;",
        );
        expect(overflow, view).toBeLessThanOrEqual(0);
        // WebKitWebDriver's screenshot never returns while a window-scrolled list is on the page
        // (the tasks list and board); the browser tests photograph those.
        if (view === "tasks") continue;
        writeFileSync(
          join(SCREENSHOTS, `${view}-${theme}.png`),
          await driver.takeScreenshot(),
          "base64",
        );
      }
    },
  );
});
