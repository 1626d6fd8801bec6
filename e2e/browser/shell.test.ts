import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { openWorkspace } from "./support/chromium";
import {
  WORKSPACE_KEY,
  emulateHidden,
  heading,
  openFocus,
  storedDocument,
  storedText,
  waitForStored,
} from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

async function freshPage(path = "/", viewport?: { width: number; height: number }): Promise<Page> {
  const profile = await suite.newProfile(viewport);
  return openWorkspace(profile, suite.origin + path);
}

function pageBackground(page: Page): Promise<string> {
  return page.evaluate(() => getComputedStyle(document.body).backgroundColor);
}

/**
 * Starts and pauses a focus phase by keyboard: the button that replaces the one pressed takes
 * the focus, so Enter pauses what Enter started.
 */
async function recordFocus(page: Page, milliseconds: number): Promise<void> {
  await openFocus(page);
  await page.getByRole("button", { name: "Iniciar foco" }).focus();
  await page.keyboard.press("Enter");
  await page.getByRole("button", { name: "Pausar" }).waitFor();
  await page.waitForTimeout(milliseconds);
  await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe("Pausar");
  await page.keyboard.press("Enter");
  await page.getByRole("button", { name: "Retomar" }).waitFor();
  await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe("Retomar");
}

describe("browser mode shell", () => {
  it("stores the empty workspace on the first start and shows the dashboard", async () => {
    const page = await freshPage();

    expect(await heading(page).textContent()).toBe("Visão geral");
    const stored = await waitForStored(page, () => true);
    expect(stored).toMatchObject({ version: 1, revision: 0, sessions: [], subjects: [] });
    expect(await page.title()).toBe("Ivra — Seu espaço de estudo");
    expect(await page.evaluate(() => document.documentElement.lang)).toBe("pt-BR");
    const sidebar = page.getByRole("complementary", { name: "Navegação principal" });
    expect(await sidebar.getByText("Armazenamento neste navegador").isVisible()).toBe(true);
    // This build serves no installer, so none is offered (see finish.test.ts).
    expect(await sidebar.locator(".install-link").count()).toBe(0);
    expect(await page.getByText("Seus dados ficam neste navegador").isVisible()).toBe(true);
    // Coordinated storage: no alert and no single-tab warning.
    expect(await page.locator("main .banner").count()).toBe(0);
    expect(await page.locator(".header-timer").count()).toBe(0);
  });

  it("keeps recorded study across a reload", async () => {
    const page = await freshPage();
    await recordFocus(page, 2500);
    const stored = await waitForStored(page, (d) => d.timer.status === "paused");
    expect(stored.sessions).toHaveLength(1);
    expect(stored.sessions[0].durationMs).toBeGreaterThanOrEqual(2000);
    const headerTimer = page.locator(".header-timer");
    const shownBefore = await headerTimer.textContent();
    expect(shownBefore).toMatch(/^00:0\d$/);
    expect(await headerTimer.locator(".timer-dot.paused").count()).toBe(1);

    await page.reload();
    await heading(page).filter({ hasText: "Tempo de estudo" }).waitFor();
    expect(await headerTimer.textContent()).toBe(shownBefore);
    // The reloaded page takes the timer ownership on its next attempt; then it may resume.
    await page.locator("button:enabled", { hasText: "Retomar" }).waitFor({ timeout: 10_000 });
    expect((await storedDocument(page))?.sessions).toEqual(stored.sessions);
  });

  it("routes by the fragment, the navigation links, history moves and the skip link", async () => {
    const cases: Array<[string, string]> = [
      ["/#tasks", "Tarefas e marcos"],
      ["/#nada", "Visão geral"],
      ["/", "Visão geral"],
      ["/#data", "Dados e backups"],
    ];
    const page = await freshPage();
    for (const [path, title] of cases) {
      await page.goto(suite.origin + path);
      await heading(page).filter({ hasText: title }).waitFor();
      expect(await page.locator(".topbar-path .current-view").textContent()).toBe(title);
    }

    const nav = page.getByRole("navigation");
    await nav.getByRole("link", { name: "Currículo" }).click();
    await heading(page).filter({ hasText: "Currículo" }).waitFor();
    expect(new URL(page.url()).hash).toBe("#curriculum");
    expect(await nav.getByRole("link", { name: "Currículo" }).getAttribute("aria-current")).toBe(
      "page",
    );
    await page.goBack();
    await heading(page).filter({ hasText: "Dados e backups" }).waitFor();

    await page.reload();
    await heading(page).filter({ hasText: "Dados e backups" }).waitFor();
    await page.keyboard.press("Tab");
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe(
      "Pular para o conteúdo",
    );
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => location.hash === "#main-content");
    expect(await heading(page).textContent()).toBe("Dados e backups");
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("main-content");

    // A control of a view that leads to another goes with its view: the main region takes over.
    await page.goto(`${suite.origin}/`);
    await page.getByRole("button", { name: "Todos os materiais" }).press("Enter");
    await heading(page).filter({ hasText: "Notas e recursos" }).waitFor();
    await expect.poll(() => page.evaluate(() => document.activeElement?.id)).toBe("main-content");
  });

  it("switches the theme, changing the colours, and keeps it after a reload", async () => {
    const page = await freshPage();
    expect(await pageBackground(page)).toBe("rgb(250, 249, 246)");
    await switchToDarkTheme(page);
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe("dark");
    expect(await pageBackground(page)).toBe("rgb(15, 17, 21)");

    await page.reload();
    await page.getByRole("button", { name: "Ativar tema claro" }).waitFor();
    expect(await pageBackground(page)).toBe("rgb(15, 17, 21)");
    expect((await storedDocument(page))?.settings.theme).toBe("dark");
  });

  it("keeps a corrupted copy and works in memory with the exact message", async () => {
    const page = await freshPage();
    await waitForStored(page, () => true);
    await page.evaluate((key) => localStorage.setItem(key, "{corrompido"), WORKSPACE_KEY);
    await page.reload();

    const alert = page.getByRole("alert");
    expect(await alert.textContent()).toBe(
      "Os dados salvos estão corrompidos. O original foi preservado; esta aba está operando em memória.",
    );
    expect(await page.getByText("Falha no armazenamento").isVisible()).toBe(true);
    // The page works on an empty workspace in memory, which never recorded the first-steps guide.
    await page.getByRole("button", { name: "Pular guia" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    await switchToDarkTheme(page);
    expect(await storedText(page)).toBe("{corrompido");

    await page.reload();
    await page.getByRole("alert").waitFor();
    expect(await storedText(page)).toBe("{corrompido");
  });

  it("pauses the running timer with its message when the page is hidden", async () => {
    const page = await freshPage("/#focus");
    await page.getByRole("button", { name: "Iniciar foco" }).click();
    await page.getByRole("button", { name: "Pausar" }).waitFor();
    await page.waitForTimeout(1500);
    await emulateHidden(page);

    const stored = await waitForStored(page, (d) => d.timer.status === "paused");
    expect(stored.sessions[0].durationMs).toBeGreaterThanOrEqual(1400);
    expect(await page.locator(".timer-notice").textContent()).toBe(
      "Cronômetro pausado ao sair da aba. Retome quando estiver pronto.",
    );
  });

  it("asks before starting from zero and refuses while the timer runs", async () => {
    const page = await freshPage();
    await recordFocus(page, 1200);
    const clear = page.getByRole("button", { name: "Começar do zero" });
    const before = await waitForStored(page, (d) => d.timer.status === "paused");

    page.once("dialog", (dialog) => void dialog.dismiss());
    await clear.click();
    await page.waitForTimeout(300);
    expect((await storedDocument(page))?.revision).toBe(before.revision);

    await page.getByRole("button", { name: "Retomar" }).click();
    await page.getByRole("button", { name: "Pausar" }).waitFor();
    expect(await clear.isDisabled()).toBe(true);
    await page.getByRole("button", { name: "Pausar" }).click();
    await page.getByRole("button", { name: "Retomar" }).waitFor();

    page.once("dialog", (dialog) => {
      expect(dialog.message()).toMatch(/^Começar do zero\? Todas as disciplinas/);
      void dialog.accept();
    });
    await clear.click();
    const cleared = await waitForStored(page, (d) => d.sessions.length === 0);
    expect(cleared.timer.status).toBe("idle");
    // The page shows the stored result on its next render.
    await page.locator(".header-timer").waitFor({ state: "detached" });
  });

  it("loads the page again from the error page when a view's chunk could not be fetched", async () => {
    const page = await freshPage();
    // As after the site was updated while the page was open: the chunk it names is gone.
    await page.route("**/assets/focus-*.js", (route) => route.abort());
    await page.getByRole("link", { name: "Tempo de estudo" }).click();
    await page.getByRole("heading", { name: "Não foi possível abrir este espaço." }).waitFor();

    await page.unroute("**/assets/focus-*.js");
    await page.getByRole("button", { name: "Tentar novamente" }).click();
    await page.getByRole("heading", { level: 1, name: "Tempo de estudo" }).waitFor();
  });

  it("shows the unknown-path page", async () => {
    const page = await freshPage();
    await page.goto(suite.origin + "/nada");
    expect(await page.getByRole("heading", { level: 1 }).textContent()).toBe(
      "Este caminho não existe.",
    );
    expect(await page.getByRole("link", { name: "Voltar ao workspace" }).getAttribute("href")).toBe(
      "/",
    );
  });
});

describe("narrow window", () => {
  it("turns the sidebar into a drawer with its focus rules", async () => {
    const page = await freshPage("/", { width: 700, height: 860 });
    const sidebar = page.getByRole("complementary", { name: "Navegação principal" });
    const openMenu = page.getByRole("button", { name: "Abrir menu" });
    expect(await sidebar.isVisible()).toBe(false);
    expect(await page.locator(".topbar-date").isVisible()).toBe(false);
    expect(
      await page.evaluate(
        () => getComputedStyle(document.getElementById("main-content")!).paddingLeft,
      ),
    ).toBe("18px");

    await openMenu.click();
    await sidebar.waitFor({ state: "visible" });
    expect(await openMenu.getAttribute("aria-expanded")).toBe("true");
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe(
      "Fechar menu",
    );
    await page.keyboard.press("Escape");
    await sidebar.waitFor({ state: "hidden" });
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe(
      "Abrir menu",
    );

    await openMenu.click();
    await sidebar.getByRole("link", { name: "Notas e recursos" }).focus();
    await page.keyboard.press("Enter");
    await sidebar.waitFor({ state: "hidden" });
    expect(await heading(page).textContent()).toBe("Notas e recursos");
    // The link is hidden with the drawer: the main region, holding the view, takes the focus.
    expect(await page.evaluate(() => document.activeElement?.id)).toBe("main-content");

    // Tab past the drawer's last control closes it.
    await openMenu.click();
    await page.evaluate(() => {
      const controls = document.querySelectorAll<HTMLElement>(".sidebar a, .sidebar button");
      controls[controls.length - 1].focus();
    });
    await page.keyboard.press("Tab");
    await sidebar.waitFor({ state: "hidden" });
    expect(await openMenu.getAttribute("aria-expanded")).toBe("false");

    await openMenu.click();
    await page
      .getByRole("button", { name: "Fechar navegação" })
      .click({ position: { x: 600, y: 400 } });
    await sidebar.waitFor({ state: "hidden" });
  });
});

describe("screenshots", () => {
  it.each([1280, 700])("keeps the shell in both themes at %i px wide", async (width) => {
    const page = await freshPage("/#focus", { width, height: 860 });
    // Taken right after the view opens: its entry motion is finished first.
    await page.screenshot({
      path: join(SCREENSHOTS, `shell-light-${width}.png`),
      animations: "disabled",
    });
    await switchToDarkTheme(page);
    await page.screenshot({ path: join(SCREENSHOTS, `shell-dark-${width}.png`) });
    if (width <= 760) {
      await page.getByRole("button", { name: "Abrir menu" }).click();
      await page.waitForTimeout(300);
      await page.screenshot({ path: join(SCREENSHOTS, `shell-dark-${width}-menu.png`) });
    }
  });
});
