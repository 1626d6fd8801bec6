import { createEmptyWorkspace, dayKeyOf, type Workspace } from "../model";
import { SEED_DIGEST } from "./seedDigest";

const DAY_MS = 86_400_000;
const HOUR_MS = 3_600_000;
const DATE_SHAPE = /^\d{4}-\d{2}-\d{2}$/;
const INSTANT_SHAPE = /^\d{4}-\d{2}-\d{2}T/;

function utcMidnight(day: string): number {
  const [year, month, date] = day.split("-").map(Number);
  const moment = new Date(0);
  moment.setUTCFullYear(year, month - 1, date);
  return moment.getTime();
}

interface SeedFrame {
  instant: number;
  dayStart: number;
}

function dayNumber(day: string, frame: SeedFrame): number {
  return Math.round((utcMidnight(day) - frame.dayStart) / DAY_MS);
}

function rewriteText(text: string, frame: SeedFrame): string {
  if (DATE_SHAPE.test(text)) {
    return `@day:${dayNumber(text, frame)}`;
  }
  if (INSTANT_SHAPE.test(text)) {
    const time = Date.parse(text);
    if (!Number.isFinite(time)) {
      return text;
    }
    if (time === frame.instant) {
      return "@seed";
    }
    if (time === frame.instant - HOUR_MS) {
      return "@seed-minus-hour";
    }
    const day = dayNumber(dayKeyOf(time), frame);
    return `@instant:${day}:${new Date(time).toISOString().slice(11)}`;
  }
  return text;
}

function rewrite(value: unknown, frame: SeedFrame): unknown {
  if (value === undefined) {
    return "@undefined";
  }
  if (typeof value === "string") {
    return rewriteText(value, frame);
  }
  if (Array.isArray(value)) {
    return value.map((item) => rewrite(item, frame));
  }
  if (value !== null && typeof value === "object") {
    const record = value as Record<string, unknown>;
    const names = Object.keys(record).sort((a, b) => a.localeCompare(b, "en"));
    const result: Record<string, unknown> = {};
    for (const name of names) {
      const key = DATE_SHAPE.test(name) ? `@day:${dayNumber(name, frame)}` : name;
      result[key] = rewrite(record[name], frame);
    }
    return result;
  }
  return value;
}

function seedInstant(workspace: Workspace): string | null {
  const completedAt = workspace.tasks.find((task) => task.id === "vocabulario")?.completedAt;
  const updatedAt = workspace.resources.find(
    (resource) => resource.id === "nota-derivadas",
  )?.updatedAt;
  if (!completedAt || completedAt !== updatedAt) {
    return null;
  }
  return completedAt;
}

/**
 * The workspace's content written relative to the moment the sample data was
 * laid out, so that the untouched sample reads the same whenever it was made;
 * null when the workspace cannot be the sample.
 */
export function canonicalSeedForm(workspace: Workspace): string | null {
  const { revision, settings } = workspace;
  if (!Number.isSafeInteger(revision) || revision < 0 || revision >= Number.MAX_SAFE_INTEGER) {
    return null;
  }
  if (settings.guide !== undefined) {
    return null;
  }
  const instantText = seedInstant(workspace);
  const instant = instantText === null ? NaN : Date.parse(instantText);
  if (!Number.isFinite(instant)) {
    return null;
  }
  const frame: SeedFrame = { instant, dayStart: utcMidnight(dayKeyOf(instant)) };
  const { subjects, nodes, tasks, resources, sessions, timer } = workspace;
  return JSON.stringify(rewrite({ subjects, nodes, tasks, resources, sessions, timer }, frame));
}

async function sha256Hex(text: string): Promise<string | null> {
  const subtle = globalThis.crypto?.subtle;
  if (!subtle) {
    return null;
  }
  try {
    const digest = await subtle.digest("SHA-256", new TextEncoder().encode(text));
    return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join(
      "",
    );
  } catch {
    return null;
  }
}

/** The canonical text when the workspace is the untouched sample; null otherwise. */
export async function testForSeed(
  workspace: Workspace,
  draftsArePending: boolean,
): Promise<string | null> {
  if (draftsArePending) {
    return null;
  }
  const canonical = canonicalSeedForm(workspace);
  if (canonical === null) {
    return null;
  }
  return (await sha256Hex(canonical)) === SEED_DIGEST ? canonical : null;
}

/**
 * An empty workspace that keeps the settings, in place of the sample whose
 * content was tested; any other workspace is returned as it is.
 */
export function replaceSeed(workspace: Workspace, testedCanonical: string | null): Workspace {
  if (testedCanonical === null || canonicalSeedForm(workspace) !== testedCanonical) {
    return workspace;
  }
  return {
    ...createEmptyWorkspace(),
    revision: workspace.revision + 1,
    settings: workspace.settings,
  };
}
