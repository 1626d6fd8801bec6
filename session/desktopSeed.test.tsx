// @vitest-environment jsdom
import { createHash } from "node:crypto";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Workspace } from "../model";
import { DRAFTS_KEY } from "./drafts";
import { canonicalSeedForm } from "./seed";
import { installFreshHost, removeHost, startStudy } from "./testing/desktopStudy";
import { sampleWorkspace } from "./testing/fixtures";
import type { HostDouble } from "./testing/hostDouble";

const digest = vi.hoisted(() => ({ value: "" }));
vi.mock("./seedDigest", () => ({
  get SEED_DIGEST() {
    return digest.value;
  },
}));

let host: HostDouble;

beforeEach(() => {
  host = installFreshHost();
  digest.value = "0".repeat(64);
});

afterEach(removeHost);

function store(workspace: Workspace): void {
  host.storeText(JSON.stringify(workspace));
}

describe("sample workspace", () => {
  const seed = "2025-03-10T15:00:00.000Z";

  function recognise(workspace: Workspace): void {
    const canonical = canonicalSeedForm(workspace);
    digest.value = createHash("sha256").update(canonical!, "utf8").digest("hex");
  }

  it("is replaced at start by an empty workspace keeping its settings, after a copy", async () => {
    const sample = {
      ...sampleWorkspace(seed),
      settings: { ...createEmptyWorkspace().settings, theme: "dark" as const },
    };
    recognise(sampleWorkspace("2026-11-02T15:00:00.000Z")); // laid out at another moment
    store(sample);
    const view = await startStudy();
    expect(view.result.current.data).toEqual({
      ...createEmptyWorkspace(),
      revision: 4,
      settings: sample.settings,
    });
    expect(host.saves()[0].args).toMatchObject({ expectedRevision: 3, backupBefore: true });
    expect(host.backups).toEqual([JSON.stringify(sample)]);
  });

  it("is kept while resource drafts are pending", async () => {
    const sample = sampleWorkspace(seed);
    recognise(sample);
    store(sample);
    localStorage.setItem(DRAFTS_KEY, '{"nota-derivadas":{"title":"x"}}');
    const view = await startStudy();
    expect(view.result.current.data.tasks).toHaveLength(2);
    expect(host.saves()).toEqual([]);
  });

  it("is never recognised once the guide was left", async () => {
    const sample = sampleWorkspace(seed);
    recognise(sample);
    store({
      ...sample,
      settings: { ...sample.settings, guide: { version: 1, status: "skipped" } },
    });
    const view = await startStudy();
    expect(view.result.current.data.tasks).toHaveLength(2);
    expect(host.saves()).toEqual([]);
  });
});
