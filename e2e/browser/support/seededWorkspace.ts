import type { BrowserContext } from "playwright-core";
import type { Workspace } from "../../../model";
import { WORKSPACE_KEY } from "./workspacePage";

/**
 * Stores `workspace` as the profile's browser copy before the app first loads, with the
 * first-steps guide recorded as skipped so that no guide opens over the view.
 */
export async function seedWorkspace(
  context: BrowserContext,
  origin: string,
  workspace: Workspace,
): Promise<void> {
  const seeded: Workspace = {
    ...workspace,
    settings: { ...workspace.settings, guide: { version: 1, status: "skipped" } },
  };
  const page = await context.newPage();
  // A blank page of the origin gives its storage without starting the app.
  const blank = `${origin}/seed-blank`;
  await page.route(blank, (route) => route.fulfill({ contentType: "text/html", body: "" }));
  await page.goto(blank);
  const failure = await page.evaluate(
    ([key, text]) => {
      try {
        localStorage.setItem(key, text);
        return null;
      } catch (error) {
        return String(error);
      }
    },
    [WORKSPACE_KEY, JSON.stringify(seeded)] as const,
  );
  if (failure !== null) throw new Error(`could not seed the workspace: ${failure}`);
  await page.close();
}
