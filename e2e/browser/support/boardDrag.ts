import type { CDPSession, Locator, Page } from "playwright-core";

interface Point {
  x: number;
  y: number;
}

export async function centreOf(locator: Locator): Promise<Point> {
  const box = await locator.boundingBox();
  if (box === null) throw new Error("the element is not on screen");
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** A point inside an element: fractions of its width and height from its top-left corner. */
export async function pointIn(locator: Locator, fx: number, fy: number): Promise<Point> {
  const box = await locator.boundingBox();
  if (box === null) throw new Error("the element is not on screen");
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

/**
 * Presses the mouse on a handle, moves past the start distance, then through `via` (if given)
 * to `to`, and releases.
 */
export async function mouseDrag(
  page: Page,
  handle: Locator,
  to: Point,
  via: Point[] = [],
): Promise<void> {
  const from = await centreOf(handle);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x, from.y + 10, { steps: 3 });
  for (const point of [...via, to]) await page.mouse.move(point.x, point.y, { steps: 20 });
  await page.waitForTimeout(150);
  await page.mouse.move(to.x, to.y + 1);
  await page.waitForTimeout(150);
  await page.mouse.up();
}

function touch(cdp: CDPSession, type: "touchStart" | "touchMove" | "touchEnd", point?: Point) {
  return cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: point ? [{ x: point.x, y: point.y }] : [],
  });
}

/** One finger: pressed at `from`, held for `holdMs`, moved to `to` in steps, lifted. */
export async function touchDrag(
  page: Page,
  cdp: CDPSession,
  from: Point,
  to: Point,
  holdMs: number,
  steps = 15,
): Promise<void> {
  await touch(cdp, "touchStart", from);
  if (holdMs > 0) await page.waitForTimeout(holdMs);
  for (let step = 1; step <= steps; step += 1) {
    await touch(cdp, "touchMove", {
      x: from.x + ((to.x - from.x) * step) / steps,
      y: from.y + ((to.y - from.y) * step) / steps,
    });
    await page.waitForTimeout(20);
  }
  await page.waitForTimeout(150);
  await touch(cdp, "touchEnd");
}

/** The titles of a board column's cards, top to bottom. */
export function columnTitles(page: Page, label: string): Promise<string[]> {
  return page
    .getByRole("region", { name: `Coluna ${label}` })
    .locator(".board-card .task-title")
    .allTextContents();
}

/** The text the drag machinery last announced to screen readers. */
export function announced(page: Page): Promise<string> {
  return page.locator('[id^="DndLiveRegion"]').first().innerText();
}

export function feedback(page: Page): Promise<string> {
  return page.locator(".board-feedback").innerText();
}

export function focusedName(page: Page): Promise<string | null> {
  return page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? null);
}

/**
 * Focuses the element and sends Space, then the arrow, in one task, as a busy page can get them:
 * no timer that the drag machinery sets at the start has run yet when the arrow comes.
 */
export function spaceThenArrowInOneTask(page: Page, selector: string, arrow: string) {
  return page.evaluate(
    async ([selector, arrow]) => {
      const target = document.querySelector<HTMLElement>(selector)!;
      const press = (code: string, key: string) =>
        target.dispatchEvent(
          new KeyboardEvent("keydown", { code, key, bubbles: true, cancelable: true }),
        );
      target.focus();
      press("Space", " ");
      await Promise.resolve();
      press(arrow, arrow);
    },
    [selector, arrow] as const,
  );
}

/** Whether the element lies wholly inside the window's height, as the page is scrolled now. */
export async function isOnScreen(locator: Locator): Promise<boolean> {
  const box = await locator.boundingBox();
  const height = locator.page().viewportSize()?.height ?? 0;
  return box !== null && box.y >= 0 && box.y + box.height <= height;
}
