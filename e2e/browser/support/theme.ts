import type { Page } from "playwright-core";

/**
 * Switches the page to the dark theme with its toggle and waits until the colours have finished
 * changing: a screenshot or a contrast check taken during the cross-fade sees neither theme.
 */
export async function switchToDarkTheme(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Ativar tema escuro" }).click();
  await page.getByRole("button", { name: "Ativar tema claro" }).waitFor();
  await page.waitForFunction(() => document.getAnimations().length === 0);
}
