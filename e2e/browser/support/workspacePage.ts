import type { Page } from "playwright-core";

export const WORKSPACE_KEY = "orbel.workspace.v1";

interface StoredTimer {
  status: string;
  ownerId: string | null;
  phaseId: string | null;
}

export interface StoredDocument {
  revision: number;
  settings: { theme: string; focusDurationMs: number; breakDurationMs: number };
  timer: StoredTimer;
  sessions: Array<{ id: string; durationMs: number }>;
  subjects: unknown[];
}

/** The browser copy of the workspace, as the page stored it. */
export async function storedDocument(page: Page): Promise<StoredDocument | null> {
  const text = await storedText(page);
  return text === null ? null : (JSON.parse(text) as StoredDocument);
}

export function storedText(page: Page): Promise<string | null> {
  return page.evaluate((key) => localStorage.getItem(key), WORKSPACE_KEY);
}

/** Waits until the stored copy satisfies `accept`, and returns it. */
export async function waitForStored(
  page: Page,
  accept: (document: StoredDocument) => boolean,
  timeout = 10_000,
): Promise<StoredDocument> {
  const deadline = Date.now() + timeout;
  for (;;) {
    const document = await storedDocument(page);
    if (document && accept(document)) return document;
    if (Date.now() > deadline) {
      throw new Error(`stored workspace never matched: ${JSON.stringify(document?.timer)}`);
    }
    await page.waitForTimeout(100);
  }
}

export function heading(page: Page) {
  return page.locator("main#main-content h1").first();
}

/** Opens the timer view through the sidebar. */
export async function openFocus(page: Page): Promise<void> {
  await page.getByRole("navigation").getByRole("link", { name: "Tempo de estudo" }).click();
  await heading(page).filter({ hasText: "Tempo de estudo" }).waitFor();
}

/**
 * Headless Chromium keeps every page visible, so hiding is emulated the way the platform
 * reports it: the visibility state turns "hidden" and the page gets its visibilitychange event.
 */
export async function emulateHidden(page: Page): Promise<void> {
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
}
