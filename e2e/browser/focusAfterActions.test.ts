import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { Workspace } from "../../model";
import { node, resource, subject, task } from "../../model/testing/workspaceFixture";
import { openWorkspace } from "./support/chromium";
import { seedWorkspace, workspaceWith } from "./support/seededWorkspace";
import { startBrowserSuite } from "./support/browserSuite";

const suite = startBrowserSuite();

async function open(document: Workspace, path: string): Promise<Page> {
  const profile = await suite.newProfile({ width: 1280, height: 860 });
  await seedWorkspace(profile, document);
  const page = await openWorkspace(profile, `${suite.origin}/${path}`);
  page.on("dialog", (dialog) => void dialog.accept());
  return page;
}

/** What holds the focus: its accessible name, or the main region's id, or "body". */
function focused(page: Page): Promise<string> {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (element === null || element === document.body) return "body";
    return element.getAttribute("aria-label") ?? element.id ?? element.tagName;
  });
}

// Each action removes the control the learner used; the focus must go on from the page, never
// fall to the page itself, where the next Tab starts again from the top.
describe("the focus after an action removes its control", () => {
  it("a dialog opened in another view gives it to the main region when it closes", async () => {
    const page = await open(
      workspaceWith({ subjects: [subject("mat", "Matemática")] }),
      "#curriculum",
    );
    await page.getByRole("heading", { level: 1, name: "Currículo" }).waitFor();
    await page.getByRole("link", { name: "Visão geral" }).click();
    await page.getByRole("button", { name: "Adicionar disciplina" }).focus();
    await page.keyboard.press("Enter");
    await page.getByRole("dialog").waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    await expect.poll(() => focused(page)).toBe("main-content");
  });

  it("a status change that hides the task under the filter gives it to the next row", async () => {
    const tasks = [task("t1"), task("t2"), task("t3")];
    const page = await open(workspaceWith({ tasks }), "#tasks");
    await page.getByLabel("Filtrar por status").selectOption({ label: "A fazer" });
    await page.getByRole("button", { name: "Concluir Tarefa t1", exact: true }).focus();
    await page.keyboard.press("Space");
    await expect.poll(() => focused(page)).toBe("Concluir Tarefa t2");
  });

  it("deleting a topic's subtopics one after the other keeps it on the topic", async () => {
    const document = {
      ...workspaceWith({ subjects: [subject("mat", "Matemática")] }),
      nodes: [node("alg", "mat"), node("eq1", "mat", "alg"), node("eq2", "mat", "alg")],
    };
    const page = await open(document, "#curriculum");
    for (const [id, next] of [
      ["eq1", "Concluir Conteúdo eq2"],
      // The nested list goes with its last row: on to the topic that held it.
      ["eq2", "Concluir Conteúdo alg"],
    ]) {
      await page.getByRole("button", { name: `Excluir Conteúdo ${id}`, exact: true }).focus();
      await page.keyboard.press("Enter");
      await page.getByText(`Conteúdo ${id}`).waitFor({ state: "detached" });
      await expect.poll(() => focused(page)).toBe(next);
    }
  });

  it("deleting a subject gives it to the subject shown next, in the list", async () => {
    const page = await open(
      workspaceWith({ subjects: [subject("his", "História"), subject("mat", "Matemática")] }),
      "#curriculum",
    );
    await page.getByRole("heading", { level: 2, name: "História" }).waitFor();
    await page.getByRole("button", { name: "Excluir disciplina" }).focus();
    await page.keyboard.press("Enter");
    await page.getByRole("heading", { level: 2, name: "Matemática" }).waitFor();
    // Not the delete button, which the page kept for the subject shown now.
    await expect
      .poll(() =>
        page.evaluate(() => {
          const element = document.activeElement;
          const inList = element?.closest(".subject-items") !== null;
          return inList && element?.getAttribute("aria-pressed") === "true"
            ? element.textContent
            : element?.getAttribute("aria-label");
        }),
      )
      .toMatch(/^Matemática/);
  });

  it("deleting the last material the search found gives it to the search field", async () => {
    const document = {
      ...workspaceWith(),
      resources: [resource("r1"), resource("r2")],
    };
    const page = await open(document, "#resources");
    await page.getByLabel("Pesquisar materiais").fill("Material r2");
    await page.locator(".resource-item", { hasText: "Material r2" }).click();
    await page.getByRole("button", { name: "Excluir material Material r2" }).focus();
    await page.keyboard.press("Enter");
    await page.locator(".resource-item").first().waitFor({ state: "detached" });
    await expect.poll(() => focused(page)).toBe("Pesquisar materiais");
  });
});

describe("the focused control in a long page", () => {
  it("is never left under the sticky top bar when Shift+Tab scrolls back up", async () => {
    const tasks = Array.from({ length: 30 }, (_, index) =>
      task(`t${index}`, { title: `Revisar capítulo ${index}` }),
    );
    const profile = await suite.newProfile({ width: 700, height: 860 });
    await seedWorkspace(profile, workspaceWith({ tasks }));
    const page = await openWorkspace(profile, `${suite.origin}/#tasks`);
    await page.getByRole("button", { name: "Concluir Revisar capítulo 0", exact: true }).focus();
    for (let step = 0; step < 100; step += 1) await page.keyboard.press("Tab");
    const covered: string[] = [];
    for (let step = 0; step < 90; step += 1) {
      await page.keyboard.press("Shift+Tab");
      const hidden = await page.evaluate(async () => {
        // Once the page has stopped scrolling to the control.
        let last = -1;
        while (last !== window.scrollY) {
          last = window.scrollY;
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        const element = document.activeElement as HTMLElement;
        const box = element.getBoundingClientRect();
        const hit = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
        const underBar = hit?.closest(".topbar") && !element.closest(".topbar");
        return underBar ? element.outerHTML.slice(0, 60) : "";
      });
      if (hidden !== "") covered.push(hidden);
    }
    expect(covered).toEqual([]);
  });
});
