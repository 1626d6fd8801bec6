import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { expectAccessible } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import { storedText, waitForStored } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

async function firstStart(width = 1280): Promise<Page> {
  const profile = await suite.newProfile({ width, height: 860 });
  return openWorkspace(profile, suite.origin + "/", { showGuide: true });
}

function guide(page: Page) {
  return page.getByRole("dialog", { name: "Primeiros passos no Ivra" });
}

async function storedGuide(page: Page): Promise<unknown> {
  const text = await storedText(page);
  return text === null
    ? undefined
    : (JSON.parse(text) as { settings: { guide?: unknown } }).settings.guide;
}

async function waitForGuideStored(page: Page, status: string): Promise<void> {
  await waitForStored(
    page,
    (document) => (document.settings as { guide?: { status: string } }).guide?.status === status,
  );
}

describe("the first-steps guide in the browser", () => {
  it("opens on a new profile and not again after Pular guia and a reload", async () => {
    const page = await firstStart();
    await guide(page).waitFor();
    expect(await guide(page).getByText("Passo 1 de 3").isVisible()).toBe(true);
    await expect
      .poll(() => page.evaluate(() => document.activeElement?.textContent))
      .toBe("Comece pelo seu percurso");
    expect(await guide(page).getByRole("button", { name: "Anterior" }).count()).toBe(0);
    // The dialog's title row and its buttons row are not the page's banner and footer.
    for (const landmark of ["banner", "contentinfo"] as const) {
      expect(await guide(page).getByRole(landmark).count()).toBe(0);
    }

    await guide(page).getByRole("button", { name: "Pular guia" }).click();
    await guide(page).waitFor({ state: "detached" });
    await waitForGuideStored(page, "skipped");

    await page.reload();
    await page.locator("main#main-content h1").first().waitFor();
    await page.waitForTimeout(500);
    expect(await guide(page).count()).toBe(0);
    expect(await storedGuide(page)).toEqual({ version: 1, status: "skipped" });
  });

  it("walks to Concluir guia, reopens at step 1 on request, and Escape stores skipped", async () => {
    const page = await firstStart();
    await guide(page).getByRole("button", { name: "Próximo" }).click();
    await guide(page).getByRole("button", { name: "Próximo" }).click();
    expect(await guide(page).getByText("Passo 3 de 3").isVisible()).toBe(true);
    await guide(page).getByRole("button", { name: "Concluir guia" }).click();
    await guide(page).waitFor({ state: "detached" });
    await waitForGuideStored(page, "completed");

    await page.evaluate(() => window.dispatchEvent(new Event("ivra:open-guide")));
    await guide(page).getByText("Passo 1 de 3").waitFor();
    await guide(page).getByRole("button", { name: "Próximo" }).click();
    await page.keyboard.press("Escape");
    await guide(page).waitFor({ state: "detached" });
    await waitForGuideStored(page, "skipped");
  });

  it("leaves the other suites' workspaces without it", async () => {
    const profile = await suite.newProfile();
    const page = await openWorkspace(profile, suite.origin + "/");
    await page.waitForTimeout(500);
    expect(await guide(page).count()).toBe(0);
  });
});

describe("the guide's look", () => {
  for (const width of [1280, 700, 375]) {
    it(`is accessible and captured in both themes at ${width} px`, async () => {
      const page = await firstStart(width);
      await guide(page).waitFor();
      await expectAccessible(page);
      await page.screenshot({ path: join(SCREENSHOTS, `guide-light-${width}.png`) });

      await guide(page).getByRole("button", { name: "Pular guia" }).click();
      await guide(page).waitFor({ state: "detached" });
      await switchToDarkTheme(page);
      await page.evaluate(() => window.dispatchEvent(new Event("ivra:open-guide")));
      await guide(page).getByRole("button", { name: "Próximo" }).click();
      await guide(page).getByText("Passo 2 de 3").waitFor();
      await expectAccessible(page);
      await page.screenshot({ path: join(SCREENSHOTS, `guide-dark-${width}.png`) });
    });
  }
});
