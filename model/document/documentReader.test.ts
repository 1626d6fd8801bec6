import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { readerText, schemaText as schemaTextOf } from "../testing/readerAgreement";
import { sampleWorkspace } from "../testing/workspaceFixture";
import { readWorkspaceRecords } from "./documentReader";
import { parseWorkspace } from "./parseWorkspace";
import { workspaceRecordsSchema } from "./workspaceSchema";

const LISTS = ["subjects", "nodes", "tasks", "resources", "sessions"] as const;

// Values that break or keep each rule: blank and padded texts, forms of days and instants,
// numbers at the edges, and values of the wrong kind.
const REPLACEMENTS: unknown[] = [
  "",
  " ",
  "  Título  ",
  "x",
  "2024-02-29",
  "2023-02-29",
  "2024-05-06T12:00:00.000Z",
  "2024-05-06T09:00:00-03:00",
  "2024-05-06 12:00",
  "https://example.org",
  "ftp://example.org",
  "forest",
  "done",
  "todo",
  "milestone",
  "link",
  0,
  1,
  -1,
  1.5,
  Number.MAX_SAFE_INTEGER,
  2 ** 53,
  null,
  true,
  [],
  ["a"],
  [1],
  {},
  { "2024-05-06": 600000 },
  { "2024-13-01": 1 },
];
const replacement = fc.constantFrom(...REPLACEMENTS);

// Every single change to every record of the sample: each member set to each value, removed,
// or a member added.
function singleChanges() {
  const sample = sampleWorkspace() as unknown as Record<string, Record<string, unknown>[]>;
  const changes: Edit[] = [];
  for (const list of LISTS) {
    sample[list].forEach((record, index) => {
      for (const member of [...Object.keys(record), "boardOrder", "extra"]) {
        changes.push({ list, index, member, value: undefined });
        for (const value of REPLACEMENTS) changes.push({ list, index, member, value });
      }
    });
  }
  return changes;
}

interface Edit {
  list: string;
  index: number;
  member: string;
  value: unknown;
}

function changed(edits: Edit[]) {
  const document = JSON.parse(JSON.stringify(sampleWorkspace())) as Record<string, unknown>;
  for (const { list, index, member, value } of edits) {
    const records = document[list] as Record<string, unknown>[];
    const record = records[index % records.length];
    if (value === undefined) delete record[member];
    else record[member] = value;
  }
  return document;
}

const schemaText = (value: unknown) => schemaTextOf(workspaceRecordsSchema, value);
const readText = (value: unknown) => readerText(readWorkspaceRecords, value);

describe("the document read by hand", () => {
  it("gives what the record schemas give, for every single change to a record", () => {
    const differing = singleChanges().filter((edit) => {
      const document = changed([edit]);
      return readText(document) !== schemaText(document);
    });
    expect(differing).toEqual([]);
  });

  it("gives what the record schemas give, for a few changes at once", () => {
    const edit = fc.record({
      list: fc.constantFrom(...LISTS),
      index: fc.nat({ max: 5 }),
      member: fc.constantFrom("title", "status", "completedAt", "url", "type", "dayBuckets"),
      value: fc.option(replacement, { nil: undefined }),
    });
    fc.assert(
      fc.property(fc.array(edit, { minLength: 2, maxLength: 4 }), (edits) => {
        const document = changed(edits);
        expect(readText(document)).toBe(schemaText(document));
      }),
      { numRuns: 300 },
    );
  });

  it("gives what the settings and timer schemas give, for every single change to them", () => {
    const running = {
      phase: "focus",
      status: "running",
      phaseId: "p1",
      subjectId: null,
      subjectTitle: "Estudo livre",
      durationMs: 1_500_000,
      elapsedMs: 600_000,
      startedAt: "2024-05-06T12:00:00.000Z",
      dayBuckets: { "2024-05-06": 600_000 },
      ownerId: "o1",
    };
    const settings = {
      theme: "dark",
      focusDurationMs: 1_500_000,
      breakDurationMs: 300_000,
      dashboardLayout: {
        primary: ["agenda", "curriculum"],
        secondary: ["activity", "resources", "focus"],
      },
      notifications: { intervals: true, tasks: false },
      guide: { version: 1, status: "completed" },
    };
    const VALUES = [
      ...REPLACEMENTS,
      "light",
      "break",
      "idle",
      "paused",
      "skipped",
      999,
      1000,
      ["agenda"],
    ];
    // Each member of each object set to each value, removed, or a member added.
    function changesOf(path: string[], object: Record<string, unknown>): [string[], unknown][] {
      return [...Object.keys(object), "extra"].flatMap((member) => [
        [[...path, member], undefined] as [string[], unknown],
        ...VALUES.map((value) => [[...path, member], value] as [string[], unknown]),
      ]);
    }
    const changes = [
      ...changesOf(["settings"], settings),
      ...changesOf(["settings", "dashboardLayout"], settings.dashboardLayout),
      ...changesOf(["settings", "notifications"], settings.notifications),
      ...changesOf(["settings", "guide"], settings.guide),
      ...changesOf(["timer"], running),
    ];
    const unchanged = { ...sampleWorkspace(), settings, timer: running };
    expect(readText(unchanged)).toBe(schemaText(unchanged));
    expect(readText(unchanged)).not.toBeNull();
    const differing = changes.filter(([path, value]) => {
      const document = JSON.parse(JSON.stringify(unchanged)) as Record<string, unknown>;
      const owner = path
        .slice(0, -1)
        .reduce((object, key) => object[key] as Record<string, unknown>, document);
      const member = path[path.length - 1];
      if (value === undefined) delete owner[member];
      else owner[member] = value;
      return readText(document) !== schemaText(document);
    });
    expect(differing).toEqual([]);
  });

  it("gives records written in another member order in the schema's order", () => {
    const document = JSON.parse(JSON.stringify(sampleWorkspace())) as Record<string, unknown>;
    for (const list of LISTS) {
      document[list] = (document[list] as Record<string, unknown>[]).map((record) =>
        Object.fromEntries(Object.entries(record).reverse()),
      );
    }
    expect(readText(document)).not.toBeNull();
    expect(readText(document)).toBe(schemaText(document));
  });

  it.each([
    ["a member of the root too many", { extra: 1 }],
    ["another version", { version: 2 }],
    ["a revision that is not a count", { revision: -1 }],
    ["a list that is not a list", { tasks: {} }],
    ["settings of the wrong kind", { settings: null }],
    ["a timer of the wrong kind", { timer: [] }],
  ])("refuses %s, as the schema does", (_, override) => {
    const document = { ...sampleWorkspace(), ...override };
    expect(schemaText(document)).toBeNull();
    expect(readWorkspaceRecords(document)).toBeNull();
  });
});

describe("parseWorkspace", () => {
  it("gives a document it gave before back as it is, and checks any other object", () => {
    const parsed = parseWorkspace(sampleWorkspace())!;
    expect(parseWorkspace(parsed)).toBe(parsed);
    const copy = { ...parsed, tasks: [...parsed.tasks, { id: "" }] };
    expect(parseWorkspace(copy)).toBeNull();
  });
});
