import { join } from "node:path";
import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import {
  createEmptyWorkspace,
  dayKeyOf,
  type DashboardLayout,
  type Theme,
  type Workspace,
} from "../../model";
import { expectAccessible } from "./support/axe";
import { announced, isOnScreen, spaceThenArrowInOneTask } from "./support/boardDrag";
import { openWorkspace } from "./support/chromium";
import { storedDocument } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { seedWorkspace } from "./support/seededWorkspace";

const DAY_MS = 86_400_000;

const suite = startBrowserSuite();

function emptyWorkspace(layout?: DashboardLayout, theme: Theme = "light"): Workspace {
  const workspace = createEmptyWorkspace();
  workspace.settings = {
    ...workspace.settings,
    theme,
    guide: { version: 1, status: "skipped" },
    ...(layout ? { dashboardLayout: layout } : {}),
  };
  return workspace;
}

/** A workspace with something in every panel, its dates around today in São Paulo. */
function studiedWorkspace(theme: Theme): Workspace {
  const day = (offset: number) => dayKeyOf(Date.now() + offset * DAY_MS);
  const at = (offset: number) => new Date(Date.now() + offset * DAY_MS).toISOString();
  const subject = (id: string, title: string, color: "forest" | "amber" | "slate") => ({
    id,
    title,
    description: "",
    color,
    createdAt: at(-30),
  });
  const task = (id: string, title: string, extra: Partial<Workspace["tasks"][number]>) => ({
    id,
    title,
    description: "",
    subjectId: null,
    priority: "medium" as const,
    status: "todo" as const,
    dueDate: null,
    tags: [],
    kind: "task" as const,
    completedAt: null,
    createdAt: at(-10),
    ...extra,
  });
  const minutes = [25, 0, 50, 15, 80, 35, 40];
  return {
    ...emptyWorkspace(undefined, theme),
    subjects: [
      subject("math", "Matemática", "forest"),
      subject("hist", "História do Brasil", "amber"),
      subject("chem", "Química orgânica", "slate"),
    ],
    nodes: [
      { id: "n1", subjectId: "math", parentId: null, title: "Funções", completed: true },
      { id: "n2", subjectId: "math", parentId: null, title: "Limites", completed: false },
      { id: "n3", subjectId: "hist", parentId: null, title: "Colônia", completed: false },
      { id: "n4", subjectId: "hist", parentId: "n3", title: "Ciclo do ouro", completed: true },
      { id: "n5", subjectId: "hist", parentId: "n3", title: "Inconfidência", completed: false },
    ],
    tasks: [
      task("t1", "Lista de exercícios de limites", {
        subjectId: "math",
        dueDate: day(-2),
        priority: "high",
      }),
      task("t2", "Prova bimestral", { subjectId: "hist", dueDate: day(0), kind: "milestone" }),
      task("t3", "Resumo do capítulo 4", { subjectId: "chem", dueDate: day(3), priority: "low" }),
      task("t4", "Organizar fichamentos", {}),
      task("t5", "Revisar anotações", {
        status: "done",
        completedAt: new Date().toISOString(),
      }),
    ],
    resources: [
      {
        id: "r1",
        type: "note",
        title: "Resumo de funções",
        content: "# Funções",
        url: "",
        subjectId: "math",
        createdAt: at(-3),
        updatedAt: at(-1),
      },
      {
        id: "r2",
        type: "link",
        title: "Arquivo Nacional",
        content: "",
        url: "https://www.gov.br/arquivonacional",
        subjectId: null,
        createdAt: at(-5),
        updatedAt: at(-4),
      },
    ],
    sessions: minutes
      .map((count, index) => ({ count, day: day(index - 6), index }))
      .filter(({ count }) => count > 0)
      .map(({ count, day: bucket, index }) => ({
        id: `s${index}`,
        subjectId: "math",
        subjectTitle: "Matemática",
        startedAt: `${bucket}T13:00:00.000Z`,
        endedAt: `${bucket}T13:00:00.000Z`,
        durationMs: count * 60_000,
        dayBuckets: { [bucket]: count * 60_000 },
      })),
  };
}

/** Stores the workspace in a fresh profile before its first load, then opens the dashboard. */
async function openSeeded(
  workspace: Workspace,
  viewport?: { width: number; height: number },
  touchScreen = false,
): Promise<Page> {
  const profile = await suite.newProfile(viewport, { hasTouch: touchScreen });
  await seedWorkspace(profile, workspace);
  const page = await openWorkspace(profile, `${suite.origin}/`);
  await page.getByRole("region", { name: "Resumo do estudo" }).waitFor();
  return page;
}

/** The blocks of each column, as the page shows them. */
function shownLayout(page: Page): Promise<DashboardLayout> {
  return page.evaluate(() => {
    const names = (label: string) =>
      [...document.querySelectorAll(`section[aria-label="${label}"] [data-block-handle]`)].map(
        (handle) => handle.getAttribute("data-block-handle"),
      );
    return {
      primary: names("Coluna principal"),
      secondary: names("Coluna secundária"),
    } as DashboardLayout;
  });
}

async function storedLayout(page: Page): Promise<DashboardLayout | undefined> {
  const document = (await storedDocument(page)) as unknown as Workspace | null;
  return document?.settings.dashboardLayout;
}

async function waitForStoredLayout(page: Page, expected: DashboardLayout): Promise<void> {
  await expect.poll(() => storedLayout(page), { timeout: 10_000 }).toEqual(expected);
}

async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = (await locator.boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

const status = (page: Page) => page.locator(".layout-status");
const handle = (page: Page, label: string) =>
  page.getByRole("button", { name: `Arrastar bloco ${label}` });
const column = (page: Page, label: string) => page.getByRole("region", { name: label });

describe("dashboard layout", () => {
  it("moves a block into an empty column with the mouse and keeps it after a reload", async () => {
    const start: DashboardLayout = {
      primary: ["agenda", "curriculum", "activity", "resources", "focus"],
      secondary: [],
    };
    const page = await openSeeded(emptyWorkspace(start));
    const emptyBox = column(page, "Coluna secundária").getByText(
      "Arraste um bloco para esta coluna.",
    );
    const from = await centre(handle(page, "Agenda"));
    const to = await centre(emptyBox);

    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    // Five pixels is not yet a drag.
    await page.mouse.move(from.x + 5, from.y);
    expect(await page.locator(".layout-drag-preview").count()).toBe(0);
    await page.mouse.move(to.x, to.y, { steps: 12 });
    expect(await page.locator(".layout-drag-preview").textContent()).toBe("Agenda");
    await page.mouse.up();

    const expected = {
      primary: ["curriculum", "activity", "resources", "focus"],
      secondary: ["agenda"],
    } satisfies DashboardLayout;
    await waitForStoredLayout(page, expected);
    await expect.poll(() => status(page).textContent()).toBe("Layout atualizado.");
    expect(await shownLayout(page)).toEqual(expected);

    await page.reload();
    await page.getByRole("region", { name: "Resumo do estudo" }).waitFor();
    expect(await shownLayout(page)).toEqual(expected);
  });

  // Moving a block up past a taller one, or into the gap it leaves, changes what lies under a
  // pointer that has not moved; the preview must settle rather than flip back and forth.
  it.each([
    {
      block: "Currículo",
      onto: "Agenda",
      expected: {
        primary: ["curriculum", "agenda"],
        secondary: ["activity", "resources", "focus"],
      },
    },
    {
      block: "Materiais recentes",
      onto: "Atividade",
      expected: {
        primary: ["agenda", "curriculum"],
        secondary: ["resources", "activity", "focus"],
      },
    },
  ] satisfies { block: string; onto: string; expected: DashboardLayout }[])(
    "moves $block up onto the top of $onto with the mouse",
    async ({ block, onto, expected }) => {
      const page = await openSeeded(emptyWorkspace());
      const errors: string[] = [];
      page.on("pageerror", (error) => errors.push(error.message));
      const from = await centre(handle(page, block));
      const target = (await page.getByRole("group", { name: onto }).boundingBox())!;
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x, target.y + 15, { steps: 20 });
      await page.mouse.up();

      await waitForStoredLayout(page, expected);
      expect(errors).toEqual([]);
      expect(await shownLayout(page)).toEqual(expected);
    },
  );

  it("takes an arrow pressed before the browser has run its pending timers", async () => {
    const page = await openSeeded(emptyWorkspace());
    await spaceThenArrowInOneTask(page, '[data-block-handle="agenda"]', "ArrowRight");
    await expect
      .poll(() => status(page).textContent())
      .toBe("Agenda: posição 1 na coluna secundária.");
    await page.keyboard.press("Escape");
    await expect.poll(() => status(page).textContent()).toBe("Movimentação cancelada.");
  });

  it("cancels a keyboard drag left running when the learner goes to another view", async () => {
    const page = await openSeeded(emptyWorkspace());
    await handle(page, "Agenda").focus();
    await page.keyboard.press("Space");
    await page.keyboard.press("ArrowRight");
    await expect
      .poll(() => status(page).textContent())
      .toBe("Agenda: posição 1 na coluna secundária.");
    await page.getByRole("link", { name: "Tarefas e marcos" }).click();
    await page.getByRole("button", { name: "Nova tarefa" }).click();
    await page.getByLabel("Título").pressSequentially("Ler capítulo 3");
    expect(await page.getByLabel("Título").inputValue()).toBe("Ler capítulo 3");
    expect(await storedLayout(page)).toBeUndefined();
  });

  it("dropping outside both columns cancels and saves nothing", async () => {
    const page = await openSeeded(emptyWorkspace());
    const from = await centre(handle(page, "Atividade"));
    const heading = await centre(page.locator("main h1"));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(heading.x, heading.y, { steps: 10 });
    await page.mouse.up();

    await expect.poll(() => status(page).textContent()).toBe("Movimentação cancelada.");
    expect(await storedLayout(page)).toBeUndefined();
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe(
      "Arrastar bloco Atividade",
    );
  });

  it("moves a block by touch after a hold, and not when the finger moves during it", async () => {
    const start: DashboardLayout = {
      primary: [],
      secondary: ["agenda", "curriculum", "activity", "resources", "focus"],
    };
    const page = await openSeeded(emptyWorkspace(start), { width: 1280, height: 1800 }, true);
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(SCREENSHOTS, "dashboard-empty-light-1280.png") });
    const cdp = await page.context().newCDPSession(page);
    const from = await centre(handle(page, "Materiais recentes"));
    const to = await centre(column(page, "Coluna principal"));
    const touch = (
      type: "touchStart" | "touchMove" | "touchEnd",
      point?: { x: number; y: number },
    ) =>
      cdp.send("Input.dispatchTouchEvent", {
        type,
        touchPoints: point ? [{ x: point.x, y: point.y }] : [],
      });

    // Moving during the hold is a scroll, not a drag.
    await touch("touchStart", from);
    await touch("touchMove", { x: from.x, y: from.y + 30 });
    await page.waitForTimeout(400);
    expect(await page.locator(".layout-drag-preview").count()).toBe(0);
    await touch("touchEnd");

    await touch("touchStart", from);
    await page.waitForTimeout(400);
    expect(await page.locator(".layout-drag-preview").count()).toBe(1);
    for (let step = 1; step <= 12; step += 1) {
      await touch("touchMove", {
        x: from.x + ((to.x - from.x) * step) / 12,
        y: from.y + ((to.y - from.y) * step) / 12,
      });
    }
    await touch("touchEnd");

    const expected = {
      primary: ["resources"],
      secondary: ["agenda", "curriculum", "activity", "focus"],
    } satisfies DashboardLayout;
    await waitForStoredLayout(page, expected);
    await page.reload();
    await page.getByRole("region", { name: "Resumo do estudo" }).waitFor();
    expect(await shownLayout(page)).toEqual(expected);
  });

  it("moves a block with the keyboard, gives the focus back and restores the default", async () => {
    const page = await openSeeded(emptyWorkspace());
    await handle(page, "Agenda").focus();
    await page.keyboard.press("Space");
    await page.locator(".layout-drag-preview").waitFor();
    await expect.poll(() => announced(page)).toBe("Bloco Agenda selecionado para arrastar.");
    await page.keyboard.press("ArrowRight");
    await expect
      .poll(() => status(page).textContent())
      .toBe("Agenda: posição 1 na coluna secundária.");
    // Drawn by the other column now, the block's handle still has the focus during the drag.
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe(
      "Arrastar bloco Agenda",
    );
    await page.screenshot({ path: join(SCREENSHOTS, "dashboard-dragging-light-1280.png") });
    await page.keyboard.press("ArrowDown");
    await expect
      .poll(() => status(page).textContent())
      .toBe("Agenda: posição 2 na coluna secundária.");
    await page.keyboard.press("Enter");

    const expected = {
      primary: ["curriculum"],
      secondary: ["activity", "agenda", "resources", "focus"],
    } satisfies DashboardLayout;
    await waitForStoredLayout(page, expected);
    await expect.poll(() => status(page).textContent()).toBe("Layout atualizado.");
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label")))
      .toBe("Arrastar bloco Agenda");

    await page.reload();
    await page.getByRole("region", { name: "Resumo do estudo" }).waitFor();
    expect(await shownLayout(page)).toEqual(expected);

    await page.getByRole("button", { name: "Restaurar layout" }).click();
    await expect.poll(() => status(page).textContent()).toBe("Layout padrão restaurado.");
    await waitForStoredLayout(page, {
      primary: ["agenda", "curriculum"],
      secondary: ["activity", "resources", "focus"],
    });
  });
});

describe("dashboard keyboard drag on a small screen", () => {
  it("scrolls the page along with a block moved out of sight", async () => {
    const page = await openSeeded(emptyWorkspace(), { width: 700, height: 600 });
    await handle(page, "Agenda").focus();
    await page.keyboard.press("Space");
    await page.locator(".layout-drag-preview").waitFor();
    const steps = [
      ["ArrowDown", "Agenda: posição 2 na coluna principal."],
      ["ArrowRight", "Agenda: posição 2 na coluna secundária."],
      ["ArrowDown", "Agenda: posição 3 na coluna secundária."],
      ["ArrowDown", "Agenda: posição 4 na coluna secundária."],
    ];
    for (const [key, place] of steps) {
      await page.keyboard.press(key);
      await expect.poll(() => status(page).textContent()).toBe(place);
      // The block's place stays on the screen, the page scrolling along with it.
      await expect.poll(() => isOnScreen(handle(page, "Agenda"))).toBe(true);
    }
    await page.keyboard.press("Enter");
    await waitForStoredLayout(page, {
      primary: ["curriculum"],
      secondary: ["activity", "resources", "focus", "agenda"],
    });
  });
});

describe("dashboard panels", () => {
  it("ticking an agenda row marks the task done", async () => {
    const page = await openSeeded(studiedWorkspace("light"));
    const agenda = page.getByRole("group", { name: "Agenda" });
    expect(await agenda.getByRole("listitem").count()).toBe(4);
    expect(await agenda.getByText("2 tarefas com prazo até hoje").isVisible()).toBe(true);

    const rows = agenda.getByRole("listitem");
    const next = await rows.nth(2).getByRole("button").first().getAttribute("aria-label");
    expect(await rows.nth(1).textContent()).toContain("Prova bimestral");
    await page.getByRole("button", { name: "Concluir tarefa Prova bimestral" }).press("Enter");

    await expect.poll(() => agenda.getByRole("listitem").count()).toBe(3);
    // The focus went with the row: the row now in its place takes it.
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.getAttribute("aria-label")))
      .toBe(next);
    await expect
      .poll(async () => {
        const document = (await storedDocument(page)) as unknown as Workspace;
        return document.tasks.find((task) => task.id === "t2")?.status;
      })
      .toBe("done");
    expect(await agenda.getByText("1 tarefa com prazo até hoje").isVisible()).toBe(true);
    const summary = page.getByRole("region", { name: "Resumo do estudo" });
    expect(await summary.locator(".summary-number").first().textContent()).toBe("2");
  });

  it.each(["light", "dark"] as const)(
    "is accessible and photographed in the %s theme",
    async (theme) => {
      for (const width of [1280, 700]) {
        const page = await openSeeded(studiedWorkspace(theme), { width, height: 1000 });
        expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe(theme);
        await page.waitForTimeout(300);
        await page.screenshot({
          path: join(SCREENSHOTS, `dashboard-${theme}-${width}.png`),
          fullPage: true,
        });
        await expectAccessible(page);
      }
    },
  );
});
