import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { subject, task } from "../../model/testing/workspaceFixture";
import { expectAccessible } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import { openTasks, seedWorkspace, storedTasks, workspaceWith } from "./support/seededWorkspace";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

const subjects = [subject("mat", "Matemática"), subject("fis", "Física", { color: "amber" })];

async function tasksPage(tasks = [] as ReturnType<typeof task>[], width = 1280): Promise<Page> {
  const profile = await suite.newProfile({ width, height: 860 });
  await seedWorkspace(profile, workspaceWith({ subjects, tasks }));
  const page = await openWorkspace(profile, `${suite.origin}/#tasks`);
  await page.locator("main#main-content h1", { hasText: "Tarefas e marcos" }).waitFor();
  return page;
}

function rowTitles(page: Page): Promise<string[]> {
  return page.locator(".task-row .task-title").allTextContents();
}

async function fillForm(page: Page, fields: Record<string, string>): Promise<void> {
  const dialog = page.getByRole("dialog");
  for (const [label, value] of Object.entries(fields)) {
    const control = dialog.getByLabel(label, { exact: true });
    if ((await control.evaluate((element) => element.tagName)) === "SELECT") {
      await control.selectOption({ label: value });
    } else {
      await control.fill(value);
    }
  }
}

describe("tasks view in the browser", () => {
  it("creates, filters, edits and deletes tasks, and keeps them after a reload", async () => {
    const page = await tasksPage();
    await expect
      .poll(() => page.getByText("Nenhuma tarefa", { exact: true }).isVisible())
      .toBe(true);

    await page.getByRole("button", { name: "Criar primeira tarefa" }).click();
    await fillForm(page, {
      Título: "Resolver lista de funções",
      Disciplina: "Matemática",
      Prioridade: "Alta",
      Etiquetas: "exercícios, revisão, exercícios",
    });
    await page.getByRole("button", { name: "Salvar tarefa" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });

    await page.getByRole("button", { name: "Nova tarefa" }).click();
    await fillForm(page, { Título: "Simulado de física", Disciplina: "Física", Tipo: "Marco" });
    await page.getByRole("button", { name: "Salvar tarefa" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });

    expect(await rowTitles(page)).toEqual(["Resolver lista de funções", "Simulado de física"]);
    expect(await page.locator(".task-results p").textContent()).toBe("2 itens no planejamento");
    const stored = await storedTasks(page);
    expect(stored.map(({ title, tags, kind }) => ({ title, tags, kind }))).toEqual([
      { title: "Resolver lista de funções", tags: ["exercícios", "revisão"], kind: "task" },
      { title: "Simulado de física", tags: [], kind: "milestone" },
    ]);

    await page.getByLabel("Buscar tarefas").fill("REVISÃO");
    expect(await rowTitles(page)).toEqual(["Resolver lista de funções"]);
    expect(await page.locator(".task-results p").textContent()).toBe("1 item encontrados");
    await page.getByLabel("Filtrar por tipo").selectOption("milestone");
    await expect.poll(() => page.getByText("Nenhuma tarefa encontrada").isVisible()).toBe(true);
    await page.getByRole("button", { name: "Limpar filtros" }).first().press("Enter");
    expect(await rowTitles(page)).toHaveLength(2);
    // The button went with the filters; the search field took the focus.
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label")))
      .toBe("Buscar tarefas");

    await page.getByRole("button", { name: "Editar tarefa Simulado de física" }).click();
    await fillForm(page, { Título: "Simulado geral", Status: "Concluído" });
    await page.getByRole("button", { name: "Salvar tarefa" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    expect(await page.getByRole("button", { name: "Reabrir Simulado geral" }).isVisible()).toBe(
      true,
    );

    page.once("dialog", (dialog) => {
      expect(dialog.message()).toBe("Excluir “Resolver lista de funções”?");
      void dialog.accept();
    });
    await page
      .getByRole("button", { name: "Excluir tarefa Resolver lista de funções" })
      .press("Enter");
    await expect.poll(() => rowTitles(page)).toEqual(["Simulado geral"]);
    // The focus went with the row: the row now in its place takes it.
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label")))
      .toBe("Reabrir Simulado geral");

    await page.reload();
    await openTasks(page).catch(() => undefined);
    await page.locator(".task-row").first().waitFor();
    expect(await rowTitles(page)).toEqual(["Simulado geral"]);
    const [kept] = await storedTasks(page);
    expect(kept).toMatchObject({ title: "Simulado geral", status: "done", kind: "milestone" });
    expect(kept.completedAt).not.toBeNull();
  });

  it.each([
    ["the title is blank", "   ", "", "Informe o título da tarefa."],
    // The field's value stays empty until the date is whole: saved, it would be no due date.
    [
      "the due date is typed only in part",
      "Prova",
      "25",
      "Complete a data do prazo (dd/mm/aaaa) ou apague-a.",
    ],
  ])("keeps the form open with its message when %s", async (_case, title, due, message) => {
    const page = await tasksPage();
    await page.getByRole("button", { name: "Nova tarefa" }).click();
    await fillForm(page, { Título: title });
    if (due !== "") {
      await page.getByRole("dialog").getByLabel("Prazo", { exact: true }).focus();
      await page.keyboard.type(due);
    }
    await page.getByRole("button", { name: "Salvar tarefa" }).click();
    expect(await page.getByRole("dialog").getByRole("alert").textContent()).toBe(message);
    expect(await storedTasks(page)).toEqual([]);
  });

  it("keeps the form when a press in a field is let go over the backdrop", async () => {
    const page = await tasksPage();
    await page.getByRole("button", { name: "Nova tarefa" }).click();
    await fillForm(page, { Título: "Resumo do capítulo" });
    // Selecting the title's text with the mouse, past the dialog's edge.
    const field = (await page.getByLabel("Título", { exact: true }).boundingBox())!;
    const dialog = (await page.getByRole("dialog").boundingBox())!;
    await page.mouse.move(field.x + field.width - 5, field.y + field.height / 2);
    await page.mouse.down();
    await page.mouse.move(dialog.x + dialog.width + 40, field.y + field.height / 2, { steps: 5 });
    await page.mouse.up();
    expect(await page.getByLabel("Título", { exact: true }).inputValue()).toBe(
      "Resumo do capítulo",
    );
    // A click on the backdrop itself still closes it.
    await page.mouse.click(dialog.x + dialog.width + 40, field.y + field.height / 2);
    await page.getByRole("dialog").waitFor({ state: "detached" });
  });

  it.each([1280, 700])("shows the list in both themes at %i px, accessible", async (width) => {
    const page = await tasksPage(
      [
        task("a", {
          title: "Revisar equações do segundo grau",
          subjectId: "mat",
          priority: "high",
          dueDate: "2020-01-10",
          tags: ["álgebra", "revisão", "prova", "extra"],
        }),
        task("b", {
          title: "Simulado",
          kind: "milestone",
          dueDate: "2099-05-02",
          subjectId: "fis",
        }),
        task("c", { title: "Ler capítulo 3", priority: "low" }),
        task("d", {
          title: "Entregar relatório",
          status: "done",
          completedAt: "2024-05-06T12:00:00.000Z",
        }),
      ],
      width,
    );
    await page.locator(".task-row").first().waitFor();
    expect(await page.locator(".due-label.overdue").textContent()).toBe("Atrasada · 10 de jan.");
    // Every select here (filters and each row's status) keeps the style's drawn arrow.
    const arrows = await page
      .locator("main select")
      .evaluateAll((selects) => selects.map((select) => getComputedStyle(select).backgroundImage));
    expect(arrows.length).toBeGreaterThan(4);
    for (const arrow of arrows) expect(arrow).toContain("linear-gradient");
    await page.screenshot({
      path: join(SCREENSHOTS, `tasks-list-light-${width}.png`),
      fullPage: true,
    });
    await expectAccessible(page);
    await switchToDarkTheme(page);
    await page.screenshot({
      path: join(SCREENSHOTS, `tasks-list-dark-${width}.png`),
      fullPage: true,
    });
    await expectAccessible(page);
    await page.getByRole("button", { name: "Editar tarefa Simulado" }).click();
    await page.screenshot({ path: join(SCREENSHOTS, `tasks-form-dark-${width}.png`) });
  });
});
