import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { contrastFindingsWithMoreContrast } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import { REPO_ROOT } from "./support/productionBuild";
import { serveDirectory } from "./support/staticServer";
import { sampleWorkspace, session, subject } from "../../model/testing/workspaceFixture";
import { seedWorkspace } from "./support/seededWorkspace";
import { openFocus, storedDocument } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

async function freshPage(origin = suite.origin, path = "/"): Promise<Page> {
  const profile = await suite.newProfile();
  return openWorkspace(profile, origin + path);
}

describe("addresses", () => {
  it.each(["/nada", "/a/b/c", "/a/b/c/", "/cursos/2026/notas.html/x"])(
    "shows the unknown-path page at %s",
    async (path) => {
      const profile = await suite.newProfile();
      const page = await profile.newPage();
      await page.goto(suite.origin + path);
      expect(await page.getByRole("heading", { level: 1 }).textContent()).toBe(
        "Este caminho não existe.",
      );
      await page.getByRole("link", { name: "Voltar ao workspace" }).click();
      await page.getByRole("heading", { level: 1, name: "Visão geral" }).waitFor();
    },
  );

  it("offers no installer when the build serves none", async () => {
    const page = await freshPage();
    expect(await page.locator(".install-link").count()).toBe(0);
  });

  it("offers the Linux package a build was given, and serves that very file", async () => {
    const downloads = mkdtempSync(join(tmpdir(), "ivra-downloads-"));
    const site = join(downloads, "site");
    const packageBytes = "pacote de teste\n";
    writeFileSync(join(downloads, "ivra_1.0.1_amd64.deb"), packageBytes);
    execFileSync("npx", ["vite", "build", "--outDir", site, "--logLevel", "error"], {
      cwd: REPO_ROOT,
      env: { ...process.env, IVRA_DOWNLOADS: downloads },
      stdio: "inherit",
    });
    const siteServer = await serveDirectory(site);
    try {
      const page = await freshPage(siteServer.origin);
      const link = page.getByRole("link", { name: "Instalar no Linux" });
      const href = await link.getAttribute("href");
      expect(href).toBe("/downloads/ivra_1.0.1_amd64.deb");
      const response = await page.request.get(siteServer.origin + href);
      expect(response.status()).toBe(200);
      expect(await response.text()).toBe(packageBytes);
    } finally {
      await siteServer.close();
      rmSync(downloads, { recursive: true, force: true });
    }
  });
});

describe("timer view details", () => {
  it.each([
    ["a fraction, by the browser's own check", "1.5", "stepMismatch"],
    ["a whole number in exponent form, by the field", "5e1", "customError"],
  ] as const)("refuses %s, and stores nothing", async (_, entry, flag) => {
    const page = await freshPage();
    await openFocus(page);
    const seconds = page.getByLabel("Foco: segundos");
    await seconds.fill(entry);
    await page.getByRole("button", { name: "Salvar durações" }).click();
    expect(
      await seconds.evaluate((input: HTMLInputElement, which) => input.validity[which], flag),
    ).toBe(true);
    expect(await seconds.inputValue()).toBe(entry);
    await page.waitForTimeout(300);
    expect((await storedDocument(page))?.settings.focusDurationMs).toBe(1_500_000);
  });

  it.each([1280, 700])("lines the timer heading up with its body at %i px", async (width) => {
    const profile = await suite.newProfile({ width, height: 860 });
    const page = await openWorkspace(profile, suite.origin + "/#focus");
    const headingLeft = await page
      .locator(".timer-panel .panel-title")
      .evaluate((element) => element.getBoundingClientRect().left);
    const bodyLeft = await page
      .locator(".timer-body .eyebrow")
      .evaluate((element) => element.getBoundingClientRect().left);
    expect(headingLeft).toBe(bodyLeft);
    const widths = await page
      .locator(".duration-field")
      .first()
      .locator("input")
      .evaluateAll((inputs) => inputs.map((input) => input.getBoundingClientRect().width));
    expect(Math.max(...widths) - Math.min(...widths)).toBeLessThan(0.5);
  });
});

describe("a subject title at the form's limit", () => {
  // 120 characters, as the subject form allows; spaces or none.
  const WORDS =
    "Língua Portuguesa e Redação para o ENEM: interpretação, gramática e literatura ".repeat(2);
  it.each([
    [700, WORDS.slice(0, 120)],
    [1024, "L".repeat(120)],
  ])("keeps the study history inside its panel at %i px", async (width, title) => {
    const profile = await suite.newProfile({ width, height: 860 });
    const sample = sampleWorkspace();
    await seedWorkspace(profile, {
      ...sample,
      subjects: [...sample.subjects, subject("por", title)],
      sessions: [session("s2", { subjectId: "por", subjectTitle: title })],
    });
    const page = await openWorkspace(profile, suite.origin + "/#focus");
    const right = (selector: string) =>
      page.locator(selector).evaluate((element) => element.getBoundingClientRect().right);
    const panelRight = await right(".history-panel");
    expect(await right(".history-filters select")).toBeLessThanOrEqual(panelRight);
    expect(await right(".history-filters input")).toBeLessThanOrEqual(panelRight);
    // The title wraps in its cell: the date and time columns stay in view.
    expect(await right(".history-table")).toBeLessThanOrEqual(panelRight);
  });
});

describe("a long study history", () => {
  it("draws the rows near the screen only, and reaches the oldest by scrolling", async () => {
    const profile = await suite.newProfile({ width: 1280, height: 860 });
    const sessions = Array.from({ length: 3000 }, (_, index) => {
      // Noon in UTC, morning in São Paulo: the same calendar day in both.
      const startedAt = new Date(Date.UTC(2010, 0, 1, 12) + index * 86_400_000);
      const endedAt = new Date(startedAt.getTime() + 600_000);
      return session(`s${index}`, {
        subjectTitle: `Sessão ${index}`,
        startedAt: startedAt.toISOString(),
        endedAt: endedAt.toISOString(),
        dayBuckets: { [startedAt.toISOString().slice(0, 10)]: 600_000 },
      });
    });
    await seedWorkspace(profile, { ...sampleWorkspace(), sessions });
    const page = await openWorkspace(profile, suite.origin + "/#focus");
    const table = page.locator(".history-table");
    await table.locator("tbody tr[data-index]").first().waitFor();
    expect(await table.getAttribute("aria-rowcount")).toBe("3001");
    expect(await table.locator("tbody tr[data-index]").count()).toBeLessThan(100);
    expect(await table.locator("tbody tr[data-index]").first().textContent()).toContain(
      "Sessão 2999",
    );
    // Each scroll draws rows that are then measured, which moves the page's end a little.
    await expect
      .poll(async () => {
        await page.evaluate(() =>
          window.scrollTo({ top: document.documentElement.scrollHeight, behavior: "instant" }),
        );
        return table.locator("tbody tr[data-index]").last().textContent();
      })
      .toContain("Sessão 0");
  });
});

describe("more contrast on request", () => {
  it.each(["light", "dark"])("reaches AA contrast in the %s theme", async (theme) => {
    const page = await freshPage();
    await openFocus(page);
    if (theme === "dark") {
      await switchToDarkTheme(page);
    }
    expect(await contrastFindingsWithMoreContrast(page)).toEqual([]);
  });
});

describe("phone width", () => {
  it.each(["dashboard", "curriculum", "tasks", "resources", "focus", "import", "data"])(
    "fits %s into 375 px without sideways scrolling, in both themes",
    async (view) => {
      const profile = await suite.newProfile({ width: 375, height: 800 });
      await seedWorkspace(profile, sampleWorkspace());
      const page = await openWorkspace(profile, `${suite.origin}/#${view}`);
      // Whatever reaches past the window's right edge outside a box that scrolls on its own.
      const overflowing = await page.evaluate(() =>
        [...document.querySelectorAll<HTMLElement>("main *")]
          .filter((element) => element.getBoundingClientRect().right > window.innerWidth + 0.5)
          .filter((element) => {
            for (let box = element.parentElement; box; box = box.parentElement) {
              if (/auto|scroll/.test(getComputedStyle(box).overflowX)) return false;
            }
            return true;
          })
          .map((element) => `${element.tagName.toLowerCase()}.${element.className}`),
      );
      expect(overflowing).toEqual([]);
      expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBe(375);
      for (const theme of ["light", "dark"]) {
        if (theme === "dark") {
          await switchToDarkTheme(page);
        }
        await page.screenshot({
          path: join(SCREENSHOTS, `phone-${view}-${theme}.png`),
          fullPage: true,
          animations: "disabled",
        });
      }
    },
  );
});
