import { describe, expect, it } from "vitest";
import { canonicalSeedForm } from "./seed";
import { sampleWorkspace } from "./testing/fixtures";

describe("canonicalSeedForm", () => {
  const seed = "2025-03-10T15:00:00.000Z";

  it("writes dates and times relative to the moment the sample was laid out", () => {
    const text = canonicalSeedForm(sampleWorkspace(seed))!;
    expect(Object.keys(JSON.parse(text))).toEqual([
      "nodes",
      "resources",
      "sessions",
      "subjects",
      "tasks",
      "timer",
    ]);
    expect(text).toContain('"completedAt":"@seed"');
    expect(text).toContain('"createdAt":"@seed-minus-hour"');
    expect(text).toContain('"createdAt":"@instant:-1:15:00:00.000Z"');
    expect(text).toContain('"dueDate":"@day:2"');
    expect(text).toContain(
      '{"completedAt":"@seed","createdAt":"@instant:-1:15:00:00.000Z","description"',
    );
    expect(canonicalSeedForm(sampleWorkspace("2031-08-30T15:00:00.000Z"))).toBe(text);
  });

  it("names date-shaped members by their day number", () => {
    const sample = sampleWorkspace(seed);
    const withBuckets = { ...sample, timer: { ...sample.timer, dayBuckets: { "2025-03-08": 0 } } };
    expect(canonicalSeedForm(withBuckets)).toContain('"dayBuckets":{"@day:-2":0}');
  });

  it.each([
    [
      "the guide was left",
      {
        settings: {
          ...sampleWorkspace(seed).settings,
          guide: { version: 1 as const, status: "completed" as const },
        },
      },
    ],
    ["the revision cannot grow", { revision: Number.MAX_SAFE_INTEGER }],
    [
      "the seed moments disagree",
      {
        resources: [
          { ...sampleWorkspace(seed).resources[0], updatedAt: "2025-03-10T15:00:00.001Z" },
        ],
      },
    ],
    ["the seed task is missing", { tasks: [] }],
  ])("gives none when %s", (_, change) => {
    expect(canonicalSeedForm({ ...sampleWorkspace(seed), ...change })).toBeNull();
  });
});
