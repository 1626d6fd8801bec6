import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { sampleWorkspace, subject } from "../testing/workspaceFixture";
import { readWorkspaceRecords } from "./readWorkspace";
import { workspaceRecordsSchema } from "./workspaceSchema";

// The hand-written reader must agree with the declarative schema on every input: the same
// verdict and, when valid, the same output, members and their order included.

function bySchema(value: unknown): unknown {
  const result = workspaceRecordsSchema.safeParse(value);
  return result.success ? result.data : null;
}

/** The value as text, with undefined members kept and in their order. */
function shape(value: unknown): string {
  return JSON.stringify(value, (_, item: unknown) => (item === undefined ? "<undefined>" : item));
}

function expectAgreement(value: unknown): void {
  expect(shape(readWorkspaceRecords(value))).toBe(shape(bySchema(value)));
}

/** Documents that use every optional member and the timer's states. */
function bases(): unknown[] {
  const plain = sampleWorkspace();
  const full = sampleWorkspace();
  full.settings = {
    ...full.settings,
    dashboardLayout: {
      primary: ["agenda", "focus"],
      secondary: ["curriculum", "activity", "resources"],
    },
    notifications: { intervals: true, tasks: false },
    guide: { version: 1, status: "skipped" },
  };
  full.timer = {
    ...full.timer,
    status: "running",
    phaseId: "p1",
    startedAt: "2024-05-06T12:00:00.000Z",
    ownerId: "o1",
    elapsedMs: 1000,
    dayBuckets: { "2024-05-06": 1000 },
  };
  full.subjects[0].title = "  Matemática  ";
  return [plain, full];
}

type Path = (string | number)[];

function pathsOf(value: unknown, prefix: Path = []): Path[] {
  if (typeof value !== "object" || value === null) return [];
  const paths: Path[] = [];
  for (const [key, item] of Object.entries(value)) {
    const path = [...prefix, Array.isArray(value) ? Number(key) : key];
    paths.push(path, ...pathsOf(item, path));
  }
  return paths;
}

const PALETTE: unknown[] = [
  undefined,
  null,
  true,
  0,
  -0,
  1,
  1.5,
  -1,
  999,
  1000,
  2 ** 53,
  2 ** 53 - 1,
  NaN,
  Infinity,
  "",
  "   ",
  "  texto  ",
  "x",
  "2024-02-29",
  "2023-02-29",
  "2024-01-01T10:00Z",
  "2024-05-06T12:00:00.000Z",
  "2024-05-05T12:00:00.000Z",
  "ftp://example.org",
  "https://example.org",
  "done",
  "todo",
  "link",
  "note",
  "milestone",
  "dark",
  "paused",
  "break",
  "agenda",
  [],
  ["x"],
  [1],
  {},
  { "2024-05-06": 600000 },
  { a: 1 },
];

const ADDED_KEYS = ["extra", "__proto__", "boardOrder", "guide", "id"];

type Change =
  | { kind: "set"; path: number; value: unknown }
  | { kind: "delete"; path: number }
  | { kind: "add"; path: number; key: string };

const changeArbitrary: fc.Arbitrary<Change> = fc.oneof(
  fc.record({
    kind: fc.constant("set" as const),
    path: fc.nat(),
    value: fc.constantFrom(...PALETTE),
  }),
  fc.record({ kind: fc.constant("delete" as const), path: fc.nat() }),
  fc.record({
    kind: fc.constant("add" as const),
    path: fc.nat(),
    key: fc.constantFrom(...ADDED_KEYS),
  }),
);

function applyChange(document: unknown, change: Change): void {
  const paths = [[], ...pathsOf(document)] as Path[];
  const path = paths[change.path % paths.length];
  if (change.kind === "add") {
    let target: unknown = document;
    for (const step of path) target = (target as Record<string | number, unknown>)[step];
    if (typeof target === "object" && target !== null) {
      Object.defineProperty(target, change.key, {
        value: 1,
        enumerable: true,
        writable: true,
        configurable: true,
      });
    }
    return;
  }
  if (path.length === 0) return;
  let parent: unknown = document;
  for (const step of path.slice(0, -1)) parent = (parent as Record<string | number, unknown>)[step];
  const last = path[path.length - 1];
  const container = parent as Record<string | number, unknown>;
  if (change.kind === "delete") delete container[last];
  else container[last] = change.value;
}

describe("readWorkspaceRecords", () => {
  it("reads valid documents as the schema does, titles trimmed", () => {
    for (const base of bases()) {
      expect(readWorkspaceRecords(base)).not.toBeNull();
      expectAgreement(base);
    }
  });

  it.each([
    ["not an object", "texto"],
    ["an array", []],
    ["null", null],
    ["a timer without buckets", { ...sampleWorkspace(), timer: { phase: "focus" } }],
    [
      "a subject with an inherited extra member",
      {
        ...sampleWorkspace(),
        subjects: [Object.assign(Object.create({ extra: 1 }), subject("a"))],
      },
    ],
  ])("refuses %s as the schema does", (_, value) => {
    expect(readWorkspaceRecords(value)).toBeNull();
    expectAgreement(value);
  });

  it("agrees with the schema on every single change of the sample documents", () => {
    const disagreements: string[] = [];
    const check = (document: unknown, label: string) => {
      if (shape(readWorkspaceRecords(document)) !== shape(bySchema(document))) {
        disagreements.push(label);
      }
    };
    for (const base of bases()) {
      const paths = [[], ...pathsOf(base)] as Path[];
      paths.forEach((_, path) => {
        PALETTE.forEach((value, index) => {
          const document = structuredClone(base);
          applyChange(document, { kind: "set", path, value });
          check(document, `${paths[path].join(".")} = palette[${index}]`);
        });
        for (const change of [
          { kind: "delete", path },
          ...ADDED_KEYS.map((key) => ({ kind: "add", path, key })),
        ] as Change[]) {
          const document = structuredClone(base);
          applyChange(document, change);
          check(document, `${change.kind} at ${paths[path].join(".")}`);
        }
      });
    }
    expect(disagreements).toEqual([]);
  });

  it("agrees with the schema on documents changed at several places", () => {
    fc.assert(
      fc.property(
        fc.nat({ max: 1 }),
        fc.array(changeArbitrary, { minLength: 2, maxLength: 4 }),
        (baseIndex, changes) => {
          const document = structuredClone(bases()[baseIndex]);
          for (const change of changes) applyChange(document, change);
          expectAgreement(document);
        },
      ),
      { numRuns: 300 },
    );
  });
});
