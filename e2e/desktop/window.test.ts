import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { By, until } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import { REPO_ROOT } from "../browser/support/productionBuild";
import { resource, subject, task } from "../../model/testing/workspaceFixture";
import { VIEWS } from "../../ui/shell/navigation";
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

interface FieldLook {
  background: string;
  backgroundImage: string;
  border: string;
  height: number;
}

describe("the window reads right", () => {
  it("speaks Brazilian Portuguese to the page and draws selects and date fields as the style's fields", async () => {
    run = await startDesktop(createSandbox());
    const { driver } = run;
    await driver.wait(until.elementLocated(By.css("main#main-content h1")), 20_000);
    expect(await driver.executeScript("return navigator.language;")).toBe("pt-BR");

    await driver.executeScript('location.hash = "#focus";');
    await driver.wait(until.elementLocated(By.css("select")), 20_000);
    await driver.wait(until.elementLocated(By.css('input[type="date"]')), 20_000);
    // The gap between the two duration groups is the form's own gap, as in Chromium.
    const groupGap = await driver.executeScript<number>(`
      const [focus, pause] = document.querySelectorAll(".duration-field");
      return pause.getBoundingClientRect().top - focus.querySelector(".duration-inputs").getBoundingClientRect().bottom;`);
    expect(groupGap).toBeLessThan(20);
    const looks = await driver.executeScript<{
      select: FieldLook;
      date: FieldLook;
      text: FieldLook;
      roles: string[];
    }>(`
      const look = (element) => {
        const style = getComputedStyle(element);
        return {
          background: style.backgroundColor,
          backgroundImage: style.backgroundImage,
          border: style.borderTopColor + " " + style.borderTopWidth + " " + style.borderTopStyle,
          height: element.getBoundingClientRect().height,
        };
      };
      const probe = document.createElement("div");
      probe.style.color = "var(--surface)";
      probe.style.borderColor = "var(--border-strong)";
      document.body.append(probe);
      const probeStyle = getComputedStyle(probe);
      const roles = [probeStyle.color, probeStyle.borderTopColor];
      probe.remove();
      return {
        select: look(document.querySelector("select")),
        date: look(document.querySelector('input[type="date"]')),
        text: look(document.querySelector('input[type="number"]')),
        roles,
      };`);
    const [surface, borderStrong] = looks.roles;
    for (const field of [looks.select, looks.date]) {
      expect(field.background).toBe(surface);
      expect(field.border).toBe(`${borderStrong} 1px solid`);
    }
    // No toolkit gradient behind the select: only the style's drawn arrow.
    expect(looks.select.backgroundImage).not.toContain("-webkit-gradient");
    expect(Math.abs(looks.select.height - looks.text.height)).toBeLessThan(2);

    // An empty date field shows the format, not the engine's faint date of today, until focused.
    const hintShown = () =>
      driver.executeScript<boolean>(
        'return getComputedStyle(document.querySelector(".date-input-hint")).display !== "none";',
      );
    expect(await hintShown()).toBe(true);
    await driver.executeScript('document.querySelector(".date-input > input").focus();');
    expect(await hintShown()).toBe(false);
    // The engine focuses the date's parts without :focus-visible; the ring shows all the same.
    expect(
      await driver.executeScript<string>(
        "return getComputedStyle(document.activeElement).outlineStyle;",
      ),
    ).toBe("solid");
    await driver.executeScript("document.activeElement.blur();");

    mkdirSync(SCREENSHOTS, { recursive: true });
    writeFileSync(join(SCREENSHOTS, "focus-fields.png"), await driver.takeScreenshot(), "base64");
  });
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
