import AxeBuilder from "@axe-core/playwright";
import type { Page } from "playwright-core";
import { expect } from "vitest";

/** One accessibility finding, reduced to what a failing assertion needs to show. */
export interface AxeFinding {
  id: string;
  impact: string;
  targets: string[];
}

/**
 * Runs axe-core on the page as it stands and returns the serious and critical findings; the
 * caller asserts on the list so a failure names the rule and the elements.
 *
 * Colour contrast is left out here: the style keeps its designed colours by default, some of
 * which sit below AA on purpose, and contrast is checked where the style promises it.
 */
export async function seriousAccessibilityFindings(page: Page): Promise<AxeFinding[]> {
  const results = await new AxeBuilder({ page }).disableRules(["color-contrast"]).analyze();
  return results.violations
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .map((violation) => ({
      id: violation.id,
      impact: violation.impact ?? "",
      targets: violation.nodes.map((node) => node.target.join(" ")),
    }));
}

/** Fails the test with the findings listed when axe-core reports a serious or critical one. */
export async function expectAccessible(page: Page): Promise<void> {
  expect(await seriousAccessibilityFindings(page)).toEqual([]);
}

/**
 * The colour-contrast findings with the system asking for more contrast, the setting under which
 * the style promises AA contrast for every text and field border.
 */
export async function contrastFindingsWithMoreContrast(page: Page): Promise<AxeFinding[]> {
  await page.emulateMedia({ contrast: "more" });
  try {
    const results = await new AxeBuilder({ page }).withRules(["color-contrast"]).analyze();
    return results.violations.map((violation) => ({
      id: violation.id,
      impact: violation.impact ?? "",
      targets: violation.nodes.map((node) => node.target.join(" ")),
    }));
  } finally {
    await page.emulateMedia({ contrast: null });
  }
}
