import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { createEmptyWorkspace, type CurriculumNode, type Workspace } from "../../model";
import { syntheticCurriculum } from "../../model/bench/syntheticCurriculum";
import { resource, subject, task } from "../../model/testing/workspaceFixture";
import { expectAccessible } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import { seedWorkspace } from "./support/seededWorkspace";
import { heading, storedText } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

async function openCurriculum(seed?: Workspace): Promise<Page> {
  const profile = await suite.newProfile();
  if (seed) await seedWorkspace(profile, seed);
  const page = await openWorkspace(profile, `${suite.origin}/#curriculum`);
  await heading(page).filter({ hasText: "Currículo" }).waitFor();
  return page;
}

async function fillDialog(page: Page, label: string, value: string): Promise<void> {
  const dialog = page.getByRole("dialog");
  await dialog.getByLabel(label).fill(value);
  await dialog.getByRole("button", { name: /^Salvar/ }).click();
  await dialog.waitFor({ state: "detached" });
}

/** Checked and mixed states of the named content's check box. */
function checkState(page: Page, title: string): Promise<[boolean, boolean]> {
  return page
    .getByRole("checkbox", { name: `Concluir ${title}`, exact: true })
    .evaluate((box: HTMLInputElement) => [box.checked, box.indeterminate]);
}

interface StoredCurriculum {
  subjects: Array<{ title: string }>;
  nodes: Array<{ title: string; completed: boolean; parentId: string | null }>;
}

async function storedCurriculum(page: Page): Promise<StoredCurriculum> {
  return JSON.parse((await storedText(page)) ?? "null") as StoredCurriculum;
}

async function waitForStoredNodes(page: Page, accept: (stored: StoredCurriculum) => boolean) {
  await expect
    .poll(async () => accept(await storedCurriculum(page)), { timeout: 10_000 })
    .toBe(true);
}

const doneTitles = (stored: StoredCurriculum) =>
  stored.nodes.filter((node) => node.completed).map((node) => node.title);

describe("curriculum view in the browser", () => {
  it("builds a curriculum, ticks through the mixed state and keeps it after a reload", async () => {
    const page = await openCurriculum();
    await page.getByRole("button", { name: "Criar primeira disciplina" }).click();
    await fillDialog(page, "Nome da disciplina", "Matemática");
    await page.getByRole("heading", { level: 2, name: "Matemática" }).waitFor();

    await page.getByRole("button", { name: "Adicionar tópico" }).click();
    await fillDialog(page, "Título do conteúdo", "Álgebra");
    for (const title of ["Equações", "Inequações"]) {
      await page.getByRole("button", { name: "Adicionar subtópico em Álgebra" }).click();
      await fillDialog(page, "Título do conteúdo", title);
    }
    await page.getByText("0/2").waitFor();

    await page.getByRole("checkbox", { name: "Concluir Equações" }).click();
    await page.getByText("1/2").waitFor();
    expect(await checkState(page, "Álgebra")).toEqual([false, true]);
    expect(await page.locator(".subject-item").textContent()).toBe("Matemática1 de 2 conteúdos50%");

    await page.getByRole("checkbox", { name: "Concluir Álgebra" }).click();
    await page.getByText("2/2").waitFor();
    expect(await checkState(page, "Inequações")).toEqual([true, false]);
    await waitForStoredNodes(page, (s) => doneTitles(s).length === 3);

    await page.getByRole("checkbox", { name: "Concluir Álgebra" }).click();
    await page.getByText("0/2").waitFor();
    await waitForStoredNodes(page, (s) => doneTitles(s).length === 0);

    await page.getByRole("checkbox", { name: "Concluir Inequações" }).click();
    await waitForStoredNodes(page, (s) => doneTitles(s).join() === "Inequações");

    await page.reload();
    await page.getByText("1/2").waitFor();
    expect(await checkState(page, "Álgebra")).toEqual([false, true]);
    expect(await checkState(page, "Equações")).toEqual([false, false]);
    expect(await checkState(page, "Inequações")).toEqual([true, false]);
    const stored = await storedCurriculum(page);
    expect(stored.subjects.map((s) => s.title)).toEqual(["Matemática"]);
    expect(stored.nodes.map((n) => [n.title, n.parentId === null])).toEqual([
      ["Álgebra", true],
      ["Equações", false],
      ["Inequações", false],
    ]);
  });

  it("looks right and passes axe in both themes at 1280 and 700 pixels", async () => {
    const page = await openCurriculum(sampleCurriculum());
    await page.getByRole("button", { name: "Funções", exact: true }).click();
    for (const theme of ["light", "dark"] as const) {
      if (theme === "dark") {
        await switchToDarkTheme(page);
      }
      await expectAccessible(page);
      for (const width of [1280, 700]) {
        await page.setViewportSize({ width, height: 860 });
        await page.waitForTimeout(300);
        await page.screenshot({
          path: join(SCREENSHOTS, `curriculum-${theme}-${width}.png`),
          fullPage: true,
        });
      }
      await page.setViewportSize({ width: 1280, height: 860 });
      await page.getByRole("button", { name: "Novo tópico" }).click();
      await expectAccessible(page);
      await page.screenshot({ path: join(SCREENSHOTS, `curriculum-form-${theme}.png`) });
      await page.keyboard.press("Escape");
      await page.getByRole("dialog").waitFor({ state: "detached" });
    }
  });

  it("renders long lists in part while keyboard order reaches every subject and topic", async () => {
    const seed = syntheticCurriculum({ subjects: 70, topicsPerSubject: 42, subtopicsPerTopic: 2 });
    const page = await openCurriculum(seed);
    const subjectItems = page.locator(".subject-item");
    await subjectItems.first().waitFor();
    expect(await subjectItems.count()).toBeLessThan(40);
    expect(await page.locator(".tree-row").count()).toBeLessThan(80);
    expect(await page.locator(".subject-items > li").first().getAttribute("aria-setsize")).toBe(
      "70",
    );
    await page.screenshot({ path: join(SCREENSHOTS, "curriculum-long-lists.png") });

    await subjectItems.first().focus();
    // One key a frame, still quicker than a held key repeats: the rows ahead are drawn between
    // two keys, as they are for a learner.
    const pressEachFrame = async (key: string, times: number) => {
      for (let step = 0; step < times; step += 1) {
        await page.keyboard.press(key);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
      }
    };
    await pressEachFrame("Tab", 50);
    const focused = () =>
      page.evaluate(
        () => document.activeElement?.querySelector(".subject-item-title")?.textContent,
      );
    expect(await focused()).toBe(seed.subjects[50].title);
    await pressEachFrame("Shift+Tab", 50);
    expect(await focused()).toBe(seed.subjects[0].title);

    const lastTopic = seed.nodes
      .filter((n) => n.subjectId === seed.subjects[0].id && !n.parentId)
      .at(-1)!;
    const lastBox = page.getByRole("checkbox", {
      name: `Concluir ${lastTopic.title}`,
      exact: true,
    });
    for (let step = 0; step < 40 && (await lastBox.count()) === 0; step += 1) {
      await page.mouse.wheel(0, 500);
      await page.waitForTimeout(100);
    }
    await lastBox.waitFor();
    expect(await page.locator(".tree-row").count()).toBeLessThan(80);
  });
});

/** Three subjects, one with a mixed topic, tasks and materials, for the look of the view. */
function sampleCurriculum(): Workspace {
  const content = (
    id: string,
    title: string,
    parentId: string | null = null,
    completed = false,
  ): CurriculumNode => ({ id, subjectId: "mat", parentId, title, completed });
  return {
    ...createEmptyWorkspace(),
    subjects: [
      subject("mat", "Matemática", { description: "Preparação para o vestibular." }),
      subject("fis", "Física", { color: "amber" }),
      subject("his", "História do Brasil e do mundo contemporâneo", { color: "slate" }),
    ],
    nodes: [
      content("fun", "Funções"),
      content("f1", "Função afim", "fun", true),
      content("f2", "Função quadrática", "fun"),
      content("f3", "Função exponencial e logarítmica", "fun"),
      content("geo", "Geometria plana", null, true),
      content("tri", "Trigonometria"),
      content("t1", "Ciclo trigonométrico", "tri"),
      { id: "cin", subjectId: "fis", parentId: null, title: "Cinemática", completed: true },
    ],
    tasks: [
      task("a", { title: "Lista de funções", subjectId: "mat" }),
      task("b", { title: "Simulado 1", subjectId: "mat", status: "doing" }),
      task("c", { title: "Revisar geometria", subjectId: "mat", status: "done" }),
    ],
    resources: [
      resource("n", { title: "Resumo de funções", subjectId: "mat" }),
      resource("l", {
        title: "Videoaulas",
        subjectId: "mat",
        type: "link",
        url: "https://example.org",
      }),
    ],
  };
}
