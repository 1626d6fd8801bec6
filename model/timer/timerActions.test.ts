import { describe, expect, it } from "vitest";
import { applyAction } from "../actions/applyAction";
import type { WorkspaceAction } from "../actions/types";
import { createIdleTimer } from "../document/defaults";
import { parseWorkspace } from "../document/parseWorkspace";
import type { TimerState, Workspace } from "../document/types";
import { sampleWorkspace, subject } from "../testing/workspaceFixture";

const START = "2024-03-09T20:00:00.000Z";
const OWNER = "tab-a";

function apply(workspace: Workspace, action: WorkspaceAction, now = START) {
  return applyAction(workspace, action, now, () => "phase-1");
}

function started(subjectId: string | null = "qui"): Workspace {
  const workspace = sampleWorkspace();
  workspace.subjects.push(subject("qui", "Química"));
  return apply(workspace, { type: "timer.start", subjectId, ownerId: OWNER });
}

function checkpoint(deltaMs: number, at: string, extra: Partial<WorkspaceAction> = {}) {
  return {
    type: "timer.checkpoint",
    deltaMs,
    at,
    phaseId: "phase-1",
    ownerId: OWNER,
    ...extra,
  } as WorkspaceAction;
}

function withTimer(timer: Partial<TimerState>): Workspace {
  const workspace = sampleWorkspace();
  workspace.timer = { ...createIdleTimer(), ...timer };
  return workspace;
}

describe("timer.start", () => {
  it("starts a focus phase from idle with the subject's title", () => {
    const workspace = started();
    expect(workspace.timer).toEqual({
      phase: "focus",
      status: "running",
      phaseId: "phase-1",
      subjectId: "qui",
      subjectTitle: "Química",
      durationMs: 1500000,
      elapsedMs: 0,
      startedAt: START,
      dayBuckets: {},
      ownerId: OWNER,
    });
    expect(workspace.sessions).toHaveLength(1);
    expect(started(null).timer.subjectTitle).toBe("Estudo livre");
  });

  it("refuses a subject that is gone", () => {
    expect(() =>
      apply(sampleWorkspace(), { type: "timer.start", subjectId: "x", ownerId: OWNER }),
    ).toThrow("A disciplina selecionada não existe mais.");
  });

  it.each([
    ["focus", "break", 300000],
    ["break", "focus", 1500000],
  ] as const)("after a finished %s phase starts a %s phase", (phase, next, durationMs) => {
    const finished = withTimer({
      phase,
      status: "finished",
      phaseId: "old",
      startedAt: START,
      durationMs: 1000,
      elapsedMs: 1000,
      dayBuckets: phase === "focus" ? { "2024-03-09": 1000 } : {},
    });
    finished.sessions.push({
      id: "old",
      subjectId: null,
      subjectTitle: "Estudo livre",
      startedAt: START,
      endedAt: "2024-03-09T20:00:01.000Z",
      durationMs: 1000,
      dayBuckets: { "2024-03-09": 1000 },
    });
    const result = apply(finished, { type: "timer.start", subjectId: null, ownerId: "b" });
    expect(result.timer).toMatchObject({
      phase: next,
      status: "running",
      durationMs,
      ownerId: "b",
    });
  });

  it("resumes a paused phase with its own subject under the new owner; a running one is left", () => {
    const paused = apply(started(), { type: "timer.pause", ownerId: OWNER });
    const resumed = apply(paused, { type: "timer.start", subjectId: "mat", ownerId: "tab-b" });
    expect(resumed.timer).toEqual({ ...paused.timer, status: "running", ownerId: "tab-b" });
    expect(apply(resumed, { type: "timer.start", subjectId: null, ownerId: "c" })).toBe(resumed);
  });
});

describe("timer.checkpoint", () => {
  it("credits time, writes the session and ignores a repeat of the same moment", () => {
    const first = apply(started(), checkpoint(1000, "2024-03-09T20:00:01.000Z"));
    expect(first.timer).toMatchObject({ elapsedMs: 1000, dayBuckets: { "2024-03-09": 1000 } });
    expect(first.sessions.at(-1)).toEqual({
      id: "phase-1",
      subjectId: "qui",
      subjectTitle: "Química",
      startedAt: START,
      endedAt: "2024-03-09T20:00:01.000Z",
      durationMs: 1000,
      dayBuckets: { "2024-03-09": 1000 },
    });
    expect(apply(first, checkpoint(1000, "2024-03-09T20:00:01.000Z"))).toBe(first);
    const second = apply(first, checkpoint(500, "2024-03-09T20:00:01.500Z"));
    expect(second.sessions).toHaveLength(first.sessions.length);
    expect(second.sessions.at(-1)).toMatchObject({
      durationMs: 1500,
      endedAt: "2024-03-09T20:00:01.500Z",
    });
    expect(second.sessions[0]).toBe(first.sessions[0]);
    expect(parseWorkspace(second)).toEqual(second);
  });

  it.each<[string, Partial<WorkspaceAction>, number]>([
    ["another owner", { ownerId: "tab-b" }, 1000],
    ["an old phase", { phaseId: "phase-0" }, 1000],
    ["a zero delta", {}, 0],
    ["a negative delta", {}, -5],
    ["an infinite delta", {}, Infinity],
    ["an invalid moment", { at: "ontem" } as Partial<WorkspaceAction>, 1000],
  ])("ignores a checkpoint with %s", (_name, extra, deltaMs) => {
    const workspace = started();
    expect(apply(workspace, checkpoint(deltaMs, "2024-03-09T20:00:01.000Z", extra))).toBe(
      workspace,
    );
  });

  it("ignores a checkpoint when the timer is paused", () => {
    const paused = apply(started(), { type: "timer.pause", ownerId: OWNER });
    expect(apply(paused, checkpoint(1000, "2024-03-09T20:00:01.000Z"))).toBe(paused);
  });

  it("credits only what is left and finishes the phase at its exact length", () => {
    let workspace = started();
    workspace = apply(workspace, checkpoint(1499500.25, "2024-03-09T20:24:59.500Z"));
    workspace = apply(workspace, checkpoint(1000, "2024-03-09T20:25:00.500Z"));
    expect(workspace.timer).toMatchObject({ status: "finished", elapsedMs: 1500000 });
    expect(workspace.sessions.at(-1)).toMatchObject({ durationMs: 1500000 });
    // 499.75 ms were left after 20:24:59.500; the fraction is cut off.
    expect(workspace.sessions.at(-1)?.endedAt).toBe("2024-03-09T20:24:59.999Z");
    expect(parseWorkspace(workspace)).not.toBeNull();
  });

  it("keeps the session's end when the wall clock was set back before the last interval", () => {
    let workspace = withTimer({
      status: "running",
      phase: "focus",
      phaseId: "phase-1",
      ownerId: OWNER,
      durationMs: 120_000,
      startedAt: "2024-03-10T02:58:00.000Z",
    });
    // A fast wall clock puts the first second after midnight in São Paulo; corrected back, the
    // last interval is credited from the phase's start, before midnight.
    workspace = apply(workspace, checkpoint(1000, "2024-03-10T03:00:30.000Z"));
    workspace = apply(workspace, checkpoint(151_000, "2024-03-10T03:00:31.000Z"));
    expect(workspace.timer.status).toBe("finished");
    expect(workspace.sessions.at(-1)).toMatchObject({
      endedAt: "2024-03-10T03:00:30.000Z",
      dayBuckets: { "2024-03-09": 119_000, "2024-03-10": 1000 },
    });
    expect(parseWorkspace(workspace)).not.toBeNull();
  });

  it("splits an interval over midnight in São Paulo in the timer and the session", () => {
    let workspace = started();
    workspace = apply(workspace, checkpoint(1000, "2024-03-09T20:00:01.000Z"));
    workspace = apply(workspace, checkpoint(1200, "2024-03-10T03:00:00.700Z"));
    const buckets = { "2024-03-09": 1500, "2024-03-10": 700 };
    expect(workspace.timer.dayBuckets).toEqual(buckets);
    expect(workspace.sessions.at(-1)?.dayBuckets).toEqual(buckets);
  });

  it("never counts before the phase started", () => {
    const workspace = apply(started(), checkpoint(5000, "2024-03-09T20:00:01.000Z"));
    expect(workspace.sessions.at(-1)?.endedAt).toBe("2024-03-09T20:00:05.000Z");
  });

  it("counts a break without writing a session", () => {
    const workspace = withTimer({
      phase: "break",
      status: "running",
      phaseId: "phase-1",
      startedAt: START,
      durationMs: 300000,
      ownerId: OWNER,
    });
    const result = apply(workspace, checkpoint(1000, "2024-03-09T20:00:01.000Z"));
    expect(result.timer).toMatchObject({ elapsedMs: 1000, dayBuckets: {} });
    expect(result.sessions).toBe(workspace.sessions);
  });
});

describe("timer.pause, timer.end and timer.recover", () => {
  it("pauses only for the owner of a running timer", () => {
    const workspace = started();
    expect(apply(workspace, { type: "timer.pause", ownerId: "tab-b" })).toBe(workspace);
    const paused = apply(workspace, { type: "timer.pause", ownerId: OWNER });
    expect(paused.timer).toMatchObject({ status: "paused", ownerId: OWNER });
    expect(apply(paused, { type: "timer.pause", ownerId: OWNER })).toBe(paused);
  });

  it("ends for the owner or without owner, keeping sessions", () => {
    const workspace = apply(started(), checkpoint(1000, "2024-03-09T20:00:01.000Z"));
    expect(apply(workspace, { type: "timer.end", ownerId: "tab-b" })).toBe(workspace);
    const ended = apply(workspace, { type: "timer.end", ownerId: OWNER });
    expect(ended.timer).toEqual(createIdleTimer());
    expect(ended.sessions).toBe(workspace.sessions);
    const idle = sampleWorkspace();
    const again = apply(idle, { type: "timer.end", ownerId: "anyone" });
    expect(again).not.toBe(idle);
    expect(again.revision).toBe(idle.revision + 1);
  });

  it("releases a running timer left by a closed window for a new owner", () => {
    const recovered = apply(started(), { type: "timer.recover" });
    expect(recovered.timer).toMatchObject({ status: "paused", ownerId: null });
    expect(apply(recovered, { type: "timer.pause", ownerId: OWNER })).toBe(recovered);
    expect(apply(recovered, { type: "timer.recover" })).toBe(recovered);
    const resumed = apply(recovered, { type: "timer.start", subjectId: null, ownerId: "tab-b" });
    expect(resumed.timer).toMatchObject({ status: "running", ownerId: "tab-b", subjectId: "qui" });
  });

  it("drops the owner of a finished phase and ignores an idle timer", () => {
    const finished = withTimer({
      phase: "break",
      status: "finished",
      phaseId: "p",
      startedAt: START,
      durationMs: 1000,
      elapsedMs: 1000,
      ownerId: OWNER,
    });
    expect(apply(finished, { type: "timer.recover" }).timer).toMatchObject({
      status: "finished",
      ownerId: null,
    });
    const idle = sampleWorkspace();
    expect(apply(idle, { type: "timer.recover" })).toBe(idle);
  });
});
