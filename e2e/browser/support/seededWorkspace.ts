import type { BrowserContext, Page } from "playwright-core";
import {
  createEmptyWorkspace,
  parseWorkspace,
  type Subject,
  type Task,
  type Workspace,
} from "../../../model";
import { WORKSPACE_KEY } from "./workspacePage";

/** A valid stored workspace with the first-steps guide already left, so no guide opens. */
export function workspaceWith(
  parts: { tasks?: Task[]; subjects?: Subject[]; theme?: "light" | "dark" } = {},
): Workspace {
  const empty = createEmptyWorkspace();
  const document: Workspace = {
    ...empty,
    revision: 1,
    subjects: parts.subjects ?? [],
    tasks: parts.tasks ?? [],
    settings: {
      ...empty.settings,
      theme: parts.theme ?? empty.settings.theme,
      guide: { version: 1, status: "skipped" },
    },
  };
  if (parseWorkspace(document) === null) throw new Error("the seeded workspace is not valid");
  return document;
}

/**
 * Makes the profile's first page find `document` already stored, as if an earlier visit had
 * left it; later loads keep whatever the page stores since. A document that never recorded the
 * first-steps guide is stored with the guide left, so no guide opens over the view.
 */
export async function seedWorkspace(context: BrowserContext, document: Workspace): Promise<void> {
  const seeded: Workspace = document.settings.guide
    ? document
    : { ...document, settings: { ...document.settings, guide: { version: 1, status: "skipped" } } };
  await context.addInitScript(
    ({ key, text }) => {
      if (localStorage.getItem(key) === null) localStorage.setItem(key, text);
    },
    { key: WORKSPACE_KEY, text: JSON.stringify(seeded) },
  );
}

/** The tasks as the page stored them. */
export async function storedTasks(page: Page): Promise<Task[]> {
  const text = await page.evaluate((key) => localStorage.getItem(key), WORKSPACE_KEY);
  return text === null ? [] : (JSON.parse(text) as Workspace).tasks;
}

/** Opens the tasks view through the sidebar. */
export async function openTasks(page: Page): Promise<void> {
  await page.getByRole("navigation").getByRole("link", { name: "Tarefas e marcos" }).click();
  await page.locator("main#main-content h1", { hasText: "Tarefas e marcos" }).waitFor();
}
