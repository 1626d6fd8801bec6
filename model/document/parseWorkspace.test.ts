import { describe, expect, it } from "vitest";
import { sampleWorkspace, session } from "../testing/workspaceFixture";
import { createEmptyWorkspace, createIdleTimer } from "./defaults";
import { parseWorkspace } from "./parseWorkspace";
import type { Workspace } from "./types";
import { workspaceSchema } from "./workspaceSchema";

type Mutation = (workspace: Workspace) => void;

const focusTimer = (workspace: Workspace, elapsedMs: number) => {
  workspace.timer = {
    ...createIdleTimer(),
    status: "paused",
    phaseId: "s1",
    startedAt: workspace.sessions[0].startedAt,
    elapsedMs,
    dayBuckets: elapsedMs === 0 ? {} : { "2024-05-06": elapsedMs },
  };
};

const validChanges: [string, Mutation][] = [
  ["a due date on 29 February of a leap year", (w) => void (w.tasks[0].dueDate = "2024-02-29")],
  ["an instant without seconds", (w) => void (w.subjects[0].createdAt = "2024-01-01T10:00Z")],
  [
    "an instant with microseconds and an offset",
    (w) => void (w.subjects[0].createdAt = "2024-01-01T10:00:00.123456-03:00"),
  ],
  ["a note with an FTP url", (w) => void (w.resources[0].url = "ftp://example.org")],
  ["session buckets off by 0.5", (w) => void (w.sessions[0].durationMs = 600000.5)],
  [
    "a bucket on the study day before a UTC morning start",
    (w) =>
      void (w.sessions[0] = session("s1", {
        startedAt: "2024-01-01T01:30:00Z",
        endedAt: "2024-01-01T04:00:00Z",
        durationMs: 9000000,
        dayBuckets: { "2023-12-31": 5400000, "2024-01-01": 3600000 },
      })),
  ],
  [
    "a break whose buckets hold a zero",
    (w) =>
      void (w.timer = {
        ...createIdleTimer(),
        phase: "break",
        status: "paused",
        phaseId: "b",
        startedAt: "2024-05-06T12:00:00Z",
        durationMs: 300000,
        elapsedMs: 1000,
        dayBuckets: { "2024-05-06": 0 },
      }),
  ],
  ["a focus timer with its session", (w) => focusTimer(w, 600000)],
  [
    "a focus timer at 0 without a session",
    (w) => {
      focusTimer(w, 0);
      w.sessions = [];
    },
  ],
  ["one id in subjects and in tasks", (w) => void (w.tasks[0].id = "mat")],
  ["focusDurationMs 1000", (w) => void (w.settings.focusDurationMs = 1000)],
  [
    "all five blocks in secondary",
    (w) =>
      void (w.settings.dashboardLayout = {
        primary: [],
        secondary: ["focus", "agenda", "curriculum", "activity", "resources"],
      }),
  ],
  [
    "notifications and guide",
    (w) => {
      w.settings.notifications = { intervals: false, tasks: true };
      w.settings.guide = { version: 1, status: "skipped" };
    },
  ],
  ["the largest safe revision", (w) => void (w.revision = Number.MAX_SAFE_INTEGER)],
];

const invalidChanges: [string, Mutation][] = [
  ["an extra member in a task", (w) => Object.assign(w.tasks[0], { notes: "" })],
  ["an extra member at the root", (w) => Object.assign(w, { extra: 1 })],
  ["an extra member in settings", (w) => Object.assign(w.settings, { language: "pt" })],
  ["a title of spaces only", (w) => void (w.subjects[0].title = "   ")],
  ["an empty id", (w) => void (w.nodes[0].id = "")],
  ["due date 2023-02-29", (w) => void (w.tasks[0].dueDate = "2023-02-29")],
  ["due date 2024-1-05", (w) => void (w.tasks[0].dueDate = "2024-1-05")],
  ["an instant without zone", (w) => void (w.subjects[0].createdAt = "2024-01-01T10:00:00")],
  ["a fraction without seconds", (w) => void (w.subjects[0].createdAt = "2024-01-01T10:00.5Z")],
  ["done without completedAt", (w) => void (w.tasks[3].completedAt = null)],
  ["todo with completedAt", (w) => void (w.tasks[0].completedAt = "2024-05-06T12:00:00Z")],
  ["a fractional board order", (w) => void (w.tasks[0].boardOrder = 0.5)],
  ["a link with an FTP url", (w) => void (w.resources[1].url = "ftp://example.org")],
  ["a link without scheme", (w) => void (w.resources[1].url = "example.org/a")],
  ["session buckets off by 1", (w) => void (w.sessions[0].durationMs = 600001)],
  [
    "a session that ends before it starts",
    (w) => void (w.sessions[0].endedAt = "2024-05-06T11:00:00Z"),
  ],
  [
    "a bucket key that is not a day",
    (w) => void (w.sessions[0].dayBuckets = { "2024-5-6": 600000 }),
  ],
  ["a negative duration", (w) => void (w.sessions[0].durationMs = -1)],
  [
    "a bucket day before the study day of the start",
    (w) =>
      void (w.sessions[0] = session("s1", {
        startedAt: "2024-01-01T01:30:00Z",
        endedAt: "2024-01-01T04:00:00Z",
        durationMs: 9000000,
        dayBuckets: { "2023-12-30": 5400000, "2024-01-01": 3600000 },
      })),
  ],
  ["an idle timer with an owner", (w) => void (w.timer.ownerId = "tab")],
  [
    "a running timer without owner",
    (w) => {
      focusTimer(w, 600000);
      w.timer.status = "running";
    },
  ],
  [
    "a break whose buckets hold 5",
    (w) =>
      void (w.timer = {
        ...createIdleTimer(),
        phase: "break",
        status: "paused",
        phaseId: "b",
        startedAt: "2024-05-06T12:00:00Z",
        elapsedMs: 1000,
        dayBuckets: { "2024-05-06": 5 },
      }),
  ],
  [
    "a finished timer short of its length",
    (w) => {
      focusTimer(w, 600000);
      w.timer.status = "finished";
    },
  ],
  [
    "a focus timer at 5000 without its session",
    (w) => {
      focusTimer(w, 5000);
      w.timer.phaseId = "other";
    },
  ],
  [
    "a focus timer whose session has another length",
    (w) => {
      focusTimer(w, 600000);
      w.timer.elapsedMs = 500000;
      w.timer.dayBuckets = { "2024-05-06": 500000 };
    },
  ],
  [
    "a focus timer whose session started at another text for the same time",
    (w) => {
      focusTimer(w, 600000);
      w.timer.startedAt = "2024-05-06T09:00:00-03:00";
    },
  ],
  ["a third curriculum level", (w) => w.nodes.push({ ...w.nodes[1], id: "deep", parentId: "eq1" })],
  ["a subtopic of another subject's topic", (w) => void (w.nodes[1].subjectId = "fis")],
  ["a node that is its own parent", (w) => void (w.nodes[3].parentId = "cin")],
  ["a subtopic whose parent is missing", (w) => void (w.nodes[1].parentId = "nope")],
  ["a task of a missing subject", (w) => void (w.tasks[0].subjectId = "nope")],
  ["a timer of a missing subject", (w) => void (w.timer.subjectId = "nope")],
  ["an id twice in tasks", (w) => void (w.tasks[1].id = "t1")],
  ["revision -1", (w) => void (w.revision = -1)],
  ["revision 1.5", (w) => void (w.revision = 1.5)],
  ["revision 2^53", (w) => void (w.revision = 2 ** 53)],
  ["version 2", (w) => Object.assign(w, { version: 2 })],
  ["focusDurationMs 999", (w) => void (w.settings.focusDurationMs = 999)],
  ["a non-finite elapsed time", (w) => void (w.timer.elapsedMs = Infinity)],
  [
    "a layout of four blocks",
    (w) =>
      void (w.settings.dashboardLayout = {
        primary: ["agenda"],
        secondary: ["curriculum", "activity", "resources"],
      }),
  ],
  [
    "a layout with agenda twice",
    (w) =>
      void (w.settings.dashboardLayout = {
        primary: ["agenda", "agenda"],
        secondary: ["curriculum", "activity", "resources"],
      }),
  ],
];

function mutated(mutation: Mutation): Workspace {
  const workspace = structuredClone(sampleWorkspace());
  mutation(workspace);
  return workspace;
}

describe("parseWorkspace", () => {
  it("accepts the empty workspace and the sample", () => {
    expect(parseWorkspace(createEmptyWorkspace())).toEqual(createEmptyWorkspace());
    expect(parseWorkspace(sampleWorkspace())).toEqual(sampleWorkspace());
  });

  it.each(validChanges)("accepts %s", (_name, mutation) => {
    expect(parseWorkspace(mutated(mutation))).not.toBeNull();
  });

  it.each(invalidChanges)("refuses %s", (_name, mutation) => {
    expect(parseWorkspace(mutated(mutation))).toBeNull();
  });

  it.each([null, undefined, 42, "text", [], NaN])("returns null for %j", (value) => {
    expect(parseWorkspace(value)).toBeNull();
  });

  it("trims titles into a new object, leaving the input and other strings alone", () => {
    const input = mutated((w) => {
      w.subjects[0].title = "  Álgebra  ";
      w.subjects[0].description = "  livre  ";
      w.nodes[0].title = "\u00a0Tópico\n";
      w.tasks[0].tags = [" a "];
    });
    const parsed = parseWorkspace(input)!;
    expect(parsed.subjects[0].title).toBe("Álgebra");
    expect(parsed.subjects[0].description).toBe("  livre  ");
    expect(parsed.nodes[0].title).toBe("Tópico");
    expect(parsed.tasks[0].tags).toEqual([" a "]);
    expect(input.subjects[0].title).toBe("  Álgebra  ");
    expect(parsed.subjects[0]).not.toBe(input.subjects[0]);
  });

  it("keeps optional members absent and survives a JSON round trip", () => {
    const parsed = parseWorkspace(JSON.parse(JSON.stringify(sampleWorkspace())))!;
    expect(Object.keys(parsed.settings)).toEqual(["theme", "focusDurationMs", "breakDurationMs"]);
    expect("boardOrder" in parsed.tasks[2]).toBe(false);
  });
});

describe("cross-record labels", () => {
  it.each([
    ["IDs duplicados em tasks", (w: Workspace) => void (w.tasks[1].id = "t1")],
    ["IDs duplicados em sessions", (w: Workspace) => w.sessions.push(w.sessions[0])],
    [
      "Referência a disciplina inexistente",
      (w: Workspace) => void (w.resources[0].subjectId = "x"),
    ],
    ["Hierarquia curricular inválida", (w: Workspace) => void (w.nodes[1].parentId = "eq2")],
    [
      "Data de estudo fora do intervalo registrado",
      (w: Workspace) => void (w.sessions[0].dayBuckets = { "2024-05-07": 600000 }),
    ],
    ["Cronômetro e histórico divergentes", (w: Workspace) => focusTimer(w, 1000)],
  ])("reports %s", (label, mutation) => {
    const result = workspaceSchema.safeParse(mutated(mutation));
    expect(result.error?.issues.map((issue) => issue.message)).toEqual([label]);
  });

  it("are left out while a record is invalid", () => {
    const workspace = mutated((w) => {
      w.sessions[0].startedAt = "x";
      w.tasks[1].id = "t1";
    });
    const result = workspaceSchema.safeParse(workspace);
    expect(result.error?.issues.map((issue) => issue.message)).toEqual(["Instante inválido"]);
    expect(parseWorkspace(workspace)).toBeNull();
  });
});

describe("defaults", () => {
  it("returns fresh objects on every call", () => {
    const first = createEmptyWorkspace();
    first.subjects.push(sampleWorkspace().subjects[0]);
    first.timer.dayBuckets["2024-01-01"] = 1;
    expect(createEmptyWorkspace().subjects).toEqual([]);
    expect(createIdleTimer().dayBuckets).toEqual({});
  });
});
