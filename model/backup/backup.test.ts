import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { createEmptyWorkspace, TIMER_STATUSES, type Workspace } from "../document";
import {
  INVALID_BACKUP_ENVELOPE,
  INVALID_BACKUP_WORKSPACE,
  INVALID_EXPORTED_AT,
  UNREADABLE_BACKUP_JSON,
  UNSAFE_RESTORE_REVISION,
} from "./backupMessages";
import { prepareRestore } from "./prepareRestore";
import { readBackupText } from "./readBackupText";
import { serializeBackup } from "./serializeBackup";
import { storesAsWritten } from "./storesAsWritten";

const STARTED = "2024-05-06T12:00:00.000Z";
const EXPORTED = "2025-03-14T13:05:09.123Z";

/** A workspace whose focus phase runs under a window's ownership, with its session. */
function runningWorkspace(): Workspace {
  return {
    ...createEmptyWorkspace(),
    revision: 500,
    subjects: [
      { id: "mat", title: "Matemática", description: "", color: "amber", createdAt: STARTED },
    ],
    sessions: [
      {
        id: "phase-1",
        subjectId: "mat",
        subjectTitle: "Matemática",
        startedAt: STARTED,
        endedAt: "2024-05-06T12:00:05.000Z",
        durationMs: 5000,
        dayBuckets: { "2024-05-06": 5000 },
      },
    ],
    timer: {
      phase: "focus",
      status: "running",
      phaseId: "phase-1",
      subjectId: "mat",
      subjectTitle: "Matemática",
      durationMs: 1_500_000,
      elapsedMs: 5000,
      startedAt: STARTED,
      dayBuckets: { "2024-05-06": 5000 },
      ownerId: "window-1",
    },
  };
}

function madeSafe(workspace: Workspace): Workspace {
  return { ...workspace, timer: { ...workspace.timer, status: "paused", ownerId: null } };
}

function envelope(members: Record<string, unknown> = {}): string {
  return JSON.stringify({
    format: "ivra-backup",
    version: 1,
    exportedAt: EXPORTED,
    workspace: runningWorkspace(),
    ...members,
  });
}

describe("serializeBackup", () => {
  it("writes the envelope's members in order, indented by two spaces, timer made safe", () => {
    const text = serializeBackup(runningWorkspace(), EXPORTED);
    expect(text.startsWith('{\n  "format": "ivra-backup",\n  "version": 1,\n')).toBe(true);
    const written = JSON.parse(text);
    expect(Object.keys(written)).toEqual(["format", "version", "exportedAt", "workspace"]);
    expect(written.exportedAt).toBe(EXPORTED);
    expect(written.workspace).toEqual(madeSafe(runningWorkspace()));
  });

  it("stamps the current UTC time with milliseconds by default", () => {
    const { exportedAt } = JSON.parse(serializeBackup(createEmptyWorkspace()));
    expect(exportedAt).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
  });

  it.each([
    [
      "an export time without zone",
      createEmptyWorkspace(),
      "2025-03-14T13:05:09",
      INVALID_EXPORTED_AT,
    ],
    [
      "an invalid workspace",
      { ...createEmptyWorkspace(), version: 2 },
      EXPORTED,
      INVALID_BACKUP_WORKSPACE,
    ],
  ])("refuses %s", (_name, workspace, exportedAt, message) => {
    expect(() => serializeBackup(workspace as Workspace, exportedAt)).toThrow(message);
  });
});

describe("readBackupText", () => {
  it("reads back what the writer wrote, titles trimmed and the timer made safe", () => {
    const workspace = runningWorkspace();
    workspace.subjects[0].title = "  Matemática  ";
    const read = readBackupText(serializeBackup(workspace, EXPORTED));
    expect(read).toEqual(madeSafe(runningWorkspace()));
    expect(read.revision).toBe(500);
  });

  it("ignores one byte-order mark and accepts a bare workspace document", () => {
    const bare = JSON.stringify(runningWorkspace());
    expect(readBackupText(`\uFEFF${bare}`)).toEqual(readBackupText(bare));
    expect(readBackupText(bare)).toEqual(madeSafe(runningWorkspace()));
  });

  const mismatched = runningWorkspace();
  mismatched.sessions[0].durationMs = 4000;
  mismatched.sessions[0].dayBuckets = { "2024-05-06": 4000 };

  it.each([
    ["text that is not JSON", '{"format": "ivra-backup",', UNREADABLE_BACKUP_JSON],
    ["two byte-order marks", `\uFEFF\uFEFF${envelope()}`, UNREADABLE_BACKUP_JSON],
    ["an envelope with another member", envelope({ note: "x" }), INVALID_BACKUP_ENVELOPE],
    ["an envelope of version 2", envelope({ version: 2 }), INVALID_BACKUP_ENVELOPE],
    [
      "an envelope of another format",
      envelope({ format: "orbel-backup" }),
      INVALID_BACKUP_ENVELOPE,
    ],
    [
      "an export time without zone",
      envelope({ exportedAt: "2025-03-14T13:05:09" }),
      INVALID_BACKUP_ENVELOPE,
    ],
    [
      "an envelope missing its workspace",
      envelope({ workspace: undefined }),
      INVALID_BACKUP_ENVELOPE,
    ],
    ["a format member alone", '{"format": null}', INVALID_BACKUP_ENVELOPE],
    [
      "a session that disagrees with the timer",
      envelope({ workspace: mismatched }),
      INVALID_BACKUP_ENVELOPE,
    ],
    ["a JSON array", "[]", INVALID_BACKUP_WORKSPACE],
    ["a number", "42", INVALID_BACKUP_WORKSPACE],
    ["null", "null", INVALID_BACKUP_WORKSPACE],
    ["a bare document that is invalid", JSON.stringify(mismatched), INVALID_BACKUP_WORKSPACE],
  ])("refuses %s", (_name, text, message) => {
    expect(() => readBackupText(text)).toThrow(message);
  });
});

describe("prepareRestore", () => {
  it("takes the revision after the current one and makes the timer safe", () => {
    const input = runningWorkspace();
    const restored = prepareRestore(input, 7);
    expect(restored).toEqual({ ...madeSafe(runningWorkspace()), revision: 8 });
    expect(input).toEqual(runningWorkspace());
  });

  it.each([
    ["the largest safe integer", Number.MAX_SAFE_INTEGER],
    ["a negative revision", -1],
    ["a fractional revision", 1.5],
    ["a revision that is not a number", NaN],
  ])("refuses %s as the current revision", (_name, revision) => {
    expect(() => prepareRestore(runningWorkspace(), revision)).toThrow(UNSAFE_RESTORE_REVISION);
  });

  it("accepts the revision just below the largest safe integer", () => {
    expect(prepareRestore(createEmptyWorkspace(), Number.MAX_SAFE_INTEGER - 1).revision).toBe(
      Number.MAX_SAFE_INTEGER,
    );
  });

  it("refuses a value that is not a valid workspace", () => {
    expect(() => prepareRestore({ ...runningWorkspace(), notes: [] }, 1)).toThrow(
      INVALID_BACKUP_WORKSPACE,
    );
  });
});

describe("backup round trip", () => {
  it("gives back the same document with the timer made safe, whatever its state", () => {
    const timerState = fc.record({
      status: fc.constantFrom(...TIMER_STATUSES.filter((status) => status !== "idle")),
      ownerId: fc.option(fc.string({ minLength: 1 }), { nil: null }),
    });
    const title = fc.string({ maxLength: 8 }).map((text) => ` ${text}x `);
    fc.assert(
      fc.property(timerState, title, ({ status, ownerId }, subjectTitle) => {
        fc.pre(status !== "running" || ownerId !== null);
        const workspace = runningWorkspace();
        workspace.subjects[0].title = subjectTitle;
        // A finished phase has counted its whole length.
        const durationMs = status === "finished" ? 5000 : workspace.timer.durationMs;
        workspace.timer = { ...workspace.timer, status, ownerId, durationMs };

        const read = readBackupText(serializeBackup(workspace, EXPORTED));
        const expectedStatus = status === "running" ? "paused" : status;
        expect(read).toEqual({
          ...workspace,
          subjects: [{ ...workspace.subjects[0], title: subjectTitle.trim() }],
          timer: { ...workspace.timer, status: expectedStatus, ownerId: null },
        });
      }),
      { numRuns: 100 },
    );
  });
});

describe("storesAsWritten", () => {
  const bare = JSON.stringify(runningWorkspace());
  it.each([
    ["an envelope written by the app", serializeBackup(runningWorkspace(), EXPORTED), true],
    ["a bare document", bare, true],
    [
      "a byte-order mark and other spacing",
      "\uFEFF" + JSON.stringify(runningWorkspace(), null, 4),
      true,
    ],
    ["members in another order", JSON.stringify({ ...runningWorkspace(), version: 1 }), true],
    [
      "a title trimmed when read",
      bare.replace('"title":"Matemática"', '"title":" Matemática "'),
      false,
    ],
  ])("%s", (_label, text, expected) => {
    expect(storesAsWritten(text, readBackupText(text))).toBe(expected);
  });

  it("compares with the workspace given, apart from its revision and timer", () => {
    const read = readBackupText(bare);
    expect(storesAsWritten(bare, { ...read, revision: 9, timer: madeSafe(read).timer })).toBe(true);
    expect(storesAsWritten(bare, { ...read, subjects: [] })).toBe(false);
    // Another text than the one read is read for itself.
    const renamed = bare.replace('"title":"Matemática"', '"title":"Física"');
    expect(storesAsWritten(renamed, read)).toBe(false);
    expect(storesAsWritten(renamed, readBackupText(renamed))).toBe(true);
    expect(storesAsWritten("não é JSON", read)).toBe(false);
    expect(storesAsWritten("[]", read)).toBe(false);
  });
});
