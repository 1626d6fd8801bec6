import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { Task } from "../../model";
import { subject, task } from "../../model/testing/workspaceFixture";
import { expectAccessible } from "./support/axe";
import {
  announced,
  columnTitles,
  feedback,
  focusedName,
  isOnScreen,
  mouseDrag,
  pointIn,
  spaceThenArrowInOneTask,
  touchDrag,
  centreOf,
} from "./support/boardDrag";
import { openWorkspace } from "./support/chromium";
import { seedWorkspace, storedTasks, workspaceWith } from "./support/seededWorkspace";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

// "A fazer" holds A, B, C; "Em andamento" holds D; "Concluído" is empty.
const BOARD = [
  task("a", { title: "A", boardOrder: 0, dueDate: "2020-02-01", subjectId: "mat" }),
  task("b", { title: "B", boardOrder: 1, description: "Ler e resumir o capítulo." }),
  task("c", { title: "C", boardOrder: 2, tags: ["prova"], kind: "milestone" }),
  task("d", { title: "D", boardOrder: 0, status: "doing", priority: "high" }),
];

async function openBoard(
  options: { width?: number; height?: number; hasTouch?: boolean; tasks?: Task[] } = {},
): Promise<Page> {
  const { width = 1280, height = 1000, hasTouch = false, tasks = BOARD } = options;
  const profile = await suite.newProfile({ width, height }, { hasTouch });
  await seedWorkspace(profile, workspaceWith({ subjects: [subject("mat", "Matemática")], tasks }));
  const page = await openWorkspace(profile, `${suite.origin}/#tasks`);
  await showBoard(page);
  return page;
}

async function showBoard(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Quadro" }).click();
  await page.getByRole("region", { name: "Coluna A fazer" }).waitFor();
}

const handle = (page: Page, title: string) =>
  page.getByRole("button", { name: `Arrastar tarefa ${title}`, exact: true });
const card = (page: Page, title: string) =>
  page.locator(".board-card", { has: handle(page, title) });
const column = (page: Page, label: string) => page.getByRole("region", { name: `Coluna ${label}` });

/** Each column's stored tasks in board order. */
async function storedBoard(page: Page): Promise<Record<string, string[]>> {
  const tasks = await storedTasks(page);
  const board: Record<string, string[]> = { todo: [], doing: [], done: [] };
  [...tasks]
    .sort((x, y) => (x.boardOrder ?? 0) - (y.boardOrder ?? 0))
    .forEach((entry) => board[entry.status].push(entry.title));
  return board;
}

async function revision(page: Page): Promise<number> {
  return page.evaluate(
    () =>
      (JSON.parse(localStorage.getItem("orbel.workspace.v1") ?? "{}") as { revision: number })
        .revision,
  );
}

describe("task board in the browser", () => {
  it("moves cards with the mouse within a column and across columns, kept after reload", async () => {
    // Tall enough that no card is near the window's edges, where the page would scroll.
    const page = await openBoard({ height: 1400 });
    await mouseDrag(page, handle(page, "A"), await pointIn(card(page, "C"), 0.5, 0.8));
    await expect.poll(() => feedback(page)).toBe("“A” movida para A fazer.");
    expect(await columnTitles(page, "A fazer")).toEqual(["B", "C", "A"]);

    // Down its own column first, then across into the empty space under "Em andamento"'s card.
    const under = await pointIn(card(page, "D"), 0.5, 1);
    const start = await centreOf(handle(page, "B"));
    await mouseDrag(page, handle(page, "B"), { x: under.x, y: under.y + 24 }, [
      { x: start.x, y: under.y + 24 },
    ]);
    await expect.poll(() => feedback(page)).toBe("“B” movida para Em andamento.");
    await expect.poll(() => focusedName(page)).toBe("Arrastar tarefa B");
    expect(await storedBoard(page)).toEqual({ todo: ["C", "A"], doing: ["D", "B"], done: [] });

    await page.reload();
    await page.locator("main#main-content h1").waitFor();
    await showBoard(page);
    expect(await columnTitles(page, "A fazer")).toEqual(["C", "A"]);
    expect(await columnTitles(page, "Em andamento")).toEqual(["D", "B"]);
  });

  // A short card taken up past a tall one uncovers gaps and cards under a pointer that has not
  // moved; the preview must settle on the card's new place rather than flip back and forth, also
  // in a column too long to draw its last cards.
  it("moves a short card up past a taller one to the top of a long column", async () => {
    const rest = Array.from({ length: 80 }, (_, index) =>
      task(`k${index}`, { title: `K${index}`, boardOrder: index + 3 }),
    );
    const page = await openBoard({
      height: 1300,
      tasks: [
        task("t", { title: "T", boardOrder: 0, description: "Ler e resumir. ".repeat(12) }),
        task("b", { title: "B", boardOrder: 1 }),
        task("e", { title: "E", boardOrder: 2 }),
        ...rest,
      ],
    });
    // The long column draws only the cards near the screen.
    expect(await columnTitles(page, "A fazer")).not.toContain("K79");
    const from = await centreOf(handle(page, "B"));
    const to = await pointIn(card(page, "T"), 0.5, 0.1);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 25 });
    await page.mouse.up();
    await expect.poll(() => feedback(page)).toBe("“B” movida para A fazer.");
    expect((await columnTitles(page, "A fazer")).slice(0, 3)).toEqual(["B", "T", "E"]);
    expect((await storedBoard(page)).todo.slice(0, 3)).toEqual(["B", "T", "E"]);
  });

  it("places a card against the card under the pointer after a wheel scrolled the page", async () => {
    const doing = Array.from({ length: 30 }, (_, index) =>
      task(`d${index}`, { title: `D${index}`, boardOrder: index, status: "doing" }),
    );
    const page = await openBoard({ height: 860, tasks: [task("a", { title: "A" }), ...doing] });
    const from = await centreOf(handle(page, "A"));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + 20, from.y + 30, { steps: 5 });
    await page.mouse.wheel(0, 400);
    await expect.poll(() => page.evaluate(() => window.scrollY)).toBeGreaterThan(300);
    const to = await pointIn(card(page, "D5"), 0.5, 0.25);
    await page.mouse.move(to.x, to.y, { steps: 15 });
    await page.mouse.up();
    await expect.poll(() => feedback(page)).toBe("“A” movida para Em andamento.");
    const stored = await storedBoard(page);
    expect(stored.doing.slice(4, 7)).toEqual(["D4", "A", "D5"]);
  });

  it("cancels a drop outside every column and stores nothing", async () => {
    const page = await openBoard();
    const before = await revision(page);
    const heading = await centreOf(page.locator("main#main-content h1"));
    await mouseDrag(page, handle(page, "A"), heading);
    await expect.poll(() => feedback(page)).toBe("Movimentação cancelada.");
    expect(await announced(page)).toBe("Movimentação cancelada.");
    expect(await columnTitles(page, "A fazer")).toEqual(["A", "B", "C"]);
    expect(await revision(page)).toBe(before);
  });

  it("moves a card with the keyboard, announcing each step and giving the focus back", async () => {
    const page = await openBoard();
    await handle(page, "C").focus();
    await page.keyboard.press("Space");
    await expect.poll(() => announced(page)).toBe("Tarefa C selecionada para arrastar.");
    await page.keyboard.press("ArrowRight");
    await expect.poll(() => feedback(page)).toBe("Posição 2 em Em andamento.");
    await expect.poll(() => announced(page)).toBe("Destino: Em andamento.");
    expect(await columnTitles(page, "Em andamento")).toEqual(["D", "C"]);
    // Drawn by the other column now, the card's handle still has the focus during the drag.
    expect(await focusedName(page)).toBe("Arrastar tarefa C");
    await page.keyboard.press("Space");
    await expect.poll(() => feedback(page)).toBe("“C” movida para Em andamento.");
    expect(await announced(page)).toBe("Tarefa solta. Atualizando o planejamento.");
    await expect.poll(() => focusedName(page)).toBe("Arrastar tarefa C");

    // The focus is back on the handle, so the same card moves again at once.
    await page.keyboard.press("Space");
    await page.locator(".board.dragging").waitFor();
    await page.keyboard.press("ArrowUp");
    await expect.poll(() => feedback(page)).toBe("Posição 1 em Em andamento.");
    await page.keyboard.press("Enter");
    await expect.poll(() => feedback(page)).toBe("“C” movida para Em andamento.");
    expect(await storedBoard(page)).toEqual({ todo: ["A", "B"], doing: ["C", "D"], done: [] });

    const before = await revision(page);
    await expect.poll(() => focusedName(page)).toBe("Arrastar tarefa C");
    await page.keyboard.press("Space");
    await page.locator(".board.dragging").waitFor();
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Escape");
    await expect.poll(() => feedback(page)).toBe("Movimentação cancelada.");
    expect(await columnTitles(page, "Em andamento")).toEqual(["C", "D"]);
    expect(await revision(page)).toBe(before);
    await expect.poll(() => focusedName(page)).toBe("Arrastar tarefa C");
  });

  it("moves a card with the keyboard down a long column, past the cards drawn at first", async () => {
    const todo = Array.from({ length: 30 }, (_, index) =>
      task(`k${index}`, { title: `K${index}`, boardOrder: index }),
    );
    const page = await openBoard({ height: 860, tasks: todo });
    expect(await columnTitles(page, "A fazer")).not.toContain("K29");
    // Only some cards are drawn, but the list tells a screen reader its full size.
    const first = page.locator('[data-column="todo"] .board-card').first();
    expect([
      await first.getAttribute("aria-setsize"),
      await first.getAttribute("aria-posinset"),
    ]).toEqual(["30", "1"]);
    await handle(page, "K0").focus();
    await page.keyboard.press("Space");
    await page.locator(".board.dragging").waitFor();
    for (let step = 2; step <= 26; step += 1) {
      await page.keyboard.press("ArrowDown");
      await expect.poll(() => feedback(page)).toBe(`Posição ${step} em A fazer.`);
    }
    // The page follows the card: its place in the column is on the screen.
    await expect.poll(() => isOnScreen(card(page, "K0"))).toBe(true);
    await page.keyboard.press("Space");
    await expect.poll(() => feedback(page)).toBe("“K0” movida para A fazer.");
    expect((await storedBoard(page)).todo.slice(24, 27)).toEqual(["K25", "K0", "K26"]);
    await expect.poll(() => focusedName(page)).toBe("Arrastar tarefa K0");
  });

  it("keeps the focus on a card's status selector when the card changes column", async () => {
    const page = await openBoard();
    await page.getByRole("combobox", { name: "Status de A" }).focus();
    await page.keyboard.press("ArrowDown");
    await expect.poll(() => columnTitles(page, "Em andamento")).toContain("A");
    await expect.poll(() => focusedName(page)).toBe("Status de A");
    await page.keyboard.press("ArrowDown");
    await expect.poll(() => columnTitles(page, "Concluído")).toEqual(["A"]);
    await expect.poll(() => focusedName(page)).toBe("Status de A");
  });

  it("takes an arrow pressed before the browser has run its pending timers", async () => {
    const page = await openBoard();
    await spaceThenArrowInOneTask(page, '[data-handle-for="c"]', "ArrowRight");
    await expect.poll(() => feedback(page)).toBe("Posição 2 em Em andamento.");
    expect(await columnTitles(page, "Em andamento")).toEqual(["D", "C"]);
    await page.keyboard.press("Escape");
    await expect.poll(() => feedback(page)).toBe("Movimentação cancelada.");
    expect(await columnTitles(page, "A fazer")).toEqual(["A", "B", "C"]);
  });

  it("moves a card by touch into the empty done column, which sets its completion time", async () => {
    const page = await openBoard({ hasTouch: true });
    const cdp = await page.context().newCDPSession(page);
    expect(await card(page, "A").locator(".due-label").innerText()).toBe("Atrasada · 01 de fev.");
    const done = column(page, "Concluído");
    expect(await done.getByText("Arraste uma tarefa para cá.").isVisible()).toBe(true);

    // A quick swipe on the handle starts no drag and does not scroll the page.
    const scrolled = await page.evaluate(() => window.scrollY);
    const start = await centreOf(handle(page, "A"));
    await touchDrag(page, cdp, start, { x: start.x, y: start.y - 120 }, 0, 1);
    expect(await page.evaluate(() => window.scrollY)).toBe(scrolled);
    expect(await feedback(page)).toBe("");

    await touchDrag(
      page,
      cdp,
      await centreOf(handle(page, "A")),
      await pointIn(done, 0.5, 0.6),
      350,
    );
    await expect.poll(() => feedback(page)).toBe("“A” movida para Concluído.");
    const stored = (await storedTasks(page)).find((entry) => entry.id === "a");
    expect(stored?.status).toBe("done");
    expect(stored?.completedAt).toMatch(/^\d{4}-\d{2}-\d{2}T/);
    expect(await card(page, "A").locator(".due-label").innerText()).toBe("01 de fev.");
  });

  it.each([1280, 700])("shows the board in both themes at %i px, accessible", async (width) => {
    const page = await openBoard({ width });
    await page.screenshot({ path: join(SCREENSHOTS, `board-light-${width}.png`), fullPage: true });
    await expectAccessible(page);
    await switchToDarkTheme(page);
    await page.screenshot({ path: join(SCREENSHOTS, `board-dark-${width}.png`), fullPage: true });
    await expectAccessible(page);
    await handle(page, "A").focus();
    await page.keyboard.press("Space");
    await page.locator(".board.dragging").waitFor();
    await page.keyboard.press("ArrowRight");
    await expect.poll(() => feedback(page)).toBe("Posição 1 em Em andamento.");
    // The cards and the floating copy slide to their places first.
    await page.waitForFunction(() => document.getAnimations().length === 0);
    await page.screenshot({ path: join(SCREENSHOTS, `board-dragging-dark-${width}.png`) });
    await page.keyboard.press("Escape");
  });
});
