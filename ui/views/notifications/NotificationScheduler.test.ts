// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Task, type TimerState, type Workspace } from "../../../model";
import {
  LOG_WRITE_FAILED_TEXT,
  NOTIFICATION_PERMISSION_EVENT,
  NotificationScheduler,
  SEND_FAILED_TEXT,
} from "./NotificationScheduler";
import { SENT_LOG_KEY } from "./sentLog";

const FOCUS_ENDED = "Ivra — Foco concluído";
const BREAK_ENDED = "Ivra — Pausa concluída";
const TASKS_TITLE = "Ivra — Tarefas pendentes";

function timer(phase: "focus" | "break", status: TimerState["status"], phaseId: string) {
  return {
    ...createEmptyWorkspace().timer,
    phase,
    status,
    phaseId,
    durationMs: 60_000,
    elapsedMs: status === "finished" ? 60_000 : 30_000,
    startedAt: "2024-03-10T15:00:00.000Z",
    ownerId: "window",
  } satisfies TimerState;
}

function task(id: string, dueDate: string | null, status: Task["status"] = "todo"): Task {
  return {
    id,
    title: id,
    description: "",
    subjectId: null,
    status,
    priority: "medium",
    kind: "task",
    dueDate,
    createdAt: "2024-03-01T12:00:00.000Z",
    completedAt: status === "done" ? "2024-03-02T12:00:00.000Z" : null,
    boardOrder: 0,
  } as Task;
}

/** A scheduler over a document the test changes, a fake host service and the page's storage. */
function harness(options: { permitted?: boolean; intervals?: boolean; tasks?: boolean } = {}) {
  let workspace: Workspace = createEmptyWorkspace();
  const errors: Array<string | null> = [];
  const state = { permitted: options.permitted ?? true, failNotify: false };
  const sent: Array<{ title: string; body: string }> = [];
  const service = {
    queryPermission: vi.fn(async () => state.permitted),
    notify: vi.fn(async (title: string, body: string) => {
      if (state.failNotify) throw "sem servidor";
      sent.push({ title, body });
      return null;
    }),
  };
  const scheduler = new NotificationScheduler({
    service,
    readWorkspace: () => workspace,
    storage: () => localStorage,
    now: () => Date.now(),
    monotonic: () => Date.now(),
    onError: (text) => errors.push(text),
  });
  const change = (next: Partial<Workspace>) => {
    workspace = { ...workspace, ...next };
  };
  const setPreferences = (intervals: boolean, tasks: boolean) =>
    change({ settings: { ...workspace.settings, notifications: { intervals, tasks } } });
  if (options.intervals !== undefined || options.tasks !== undefined) {
    setPreferences(options.intervals ?? true, options.tasks ?? true);
  }
  /** Moves the document's timer as the timer loop would and lets the scheduler see it. */
  const showTimer = async (next: TimerState) => {
    change({ timer: next });
    scheduler.observeTimer(next);
    await scheduler.settled();
  };
  const scan = async () => {
    scheduler.scan();
    await scheduler.settled();
  };
  return { scheduler, service, state, sent, errors, change, setPreferences, showTimer, scan };
}

function storedKeys(): string[] {
  const text = localStorage.getItem(SENT_LOG_KEY);
  return text === null ? [] : Object.keys((JSON.parse(text) as { sent: object }).sent);
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "setTimeout", "Date"] });
  // 12:00 on 10 March 2024 in São Paulo.
  vi.setSystemTime(new Date("2024-03-10T15:00:00.000Z"));
  localStorage.clear();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("phase-end notices", () => {
  it("sends one notice per phase end, none again on a later sighting or after a restart", async () => {
    const first = harness({ tasks: false });
    first.scheduler.start();
    await first.showTimer(timer("focus", "running", "f1"));
    await first.showTimer(timer("focus", "finished", "f1"));
    await first.showTimer(timer("focus", "finished", "f1"));
    await first.showTimer(timer("break", "running", "b1"));
    await first.showTimer(timer("break", "finished", "b1"));
    await first.scan();
    expect(first.sent.map((notice) => notice.title)).toEqual([FOCUS_ENDED, BREAK_ENDED]);
    expect(first.sent[0].body).toBe(
      "Seu intervalo de foco terminou. Inicie uma pausa quando estiver pronto.",
    );
    expect(storedKeys()).toEqual(["interval:f1", "interval:b1"]);
    first.scheduler.stop();

    // A reopened page sees the finished phase first; the log keeps it from repeating anyway.
    const reopened = harness({ tasks: false });
    reopened.change({ timer: timer("break", "finished", "b1") });
    reopened.scheduler.start();
    await reopened.showTimer(timer("break", "running", "b1"));
    await reopened.showTimer(timer("break", "finished", "b1"));
    expect(reopened.sent).toEqual([]);
  });

  it.each([
    ["a different phase id", timer("focus", "running", "f1"), timer("focus", "finished", "f2")],
    ["a different phase", timer("focus", "running", "f1"), timer("break", "finished", "f1")],
    ["a paused phase", timer("focus", "paused", "f1"), timer("focus", "finished", "f1")],
  ])("sends nothing for %s", async (_, before, after) => {
    const run = harness({ tasks: false });
    run.scheduler.start();
    await run.showTimer(before);
    await run.showTimer(after);
    expect(run.sent).toEqual([]);
  });

  it("never notifies a phase that ended while phase-end notices were off", async () => {
    const run = harness({ intervals: false, tasks: false });
    run.scheduler.start();
    await run.showTimer(timer("focus", "running", "f1"));
    await run.showTimer(timer("focus", "finished", "f1"));
    run.setPreferences(true, false);
    await run.scan();
    vi.advanceTimersByTime(60_000);
    await run.scheduler.settled();
    expect(run.sent).toEqual([]);
  });

  it("keeps a notice pending while the kind is switched off after the end, and sends it later", async () => {
    const run = harness({ permitted: false, tasks: false });
    run.scheduler.start();
    await run.showTimer(timer("focus", "running", "f1"));
    await run.showTimer(timer("focus", "finished", "f1"));
    run.setPreferences(false, false);
    run.state.permitted = true;
    await run.scan();
    expect(run.sent).toEqual([]);
    run.setPreferences(true, false);
    await run.scan();
    expect(run.sent.map((notice) => notice.title)).toEqual([FOCUS_ENDED]);
  });
});

describe("permission and failures", () => {
  it("sends nothing before permission and what is pending at once on the permission event", async () => {
    const run = harness({ permitted: false });
    run.change({ tasks: [task("prova", "2024-03-10")] });
    run.scheduler.start();
    await run.showTimer(timer("focus", "running", "f1"));
    await run.showTimer(timer("focus", "finished", "f1"));
    expect(run.sent).toEqual([]);
    expect(run.errors).toEqual([]);

    run.state.permitted = true;
    window.dispatchEvent(new Event(NOTIFICATION_PERMISSION_EVENT));
    await run.scheduler.settled();
    expect(run.sent.map((notice) => notice.title)).toEqual([FOCUS_ENDED, TASKS_TITLE]);
  });

  it("reports a failed send, waits a minute for that key, and retries at once on permission", async () => {
    const run = harness({ tasks: false });
    run.scheduler.start();
    run.state.failNotify = true;
    await run.showTimer(timer("focus", "running", "f1"));
    await run.showTimer(timer("focus", "finished", "f1"));
    expect(run.errors.at(-1)).toBe(SEND_FAILED_TEXT);
    expect(run.service.notify).toHaveBeenCalledTimes(1);

    run.state.failNotify = false;
    vi.advanceTimersByTime(30_000);
    await run.scan();
    expect(run.sent).toEqual([]);

    vi.advanceTimersByTime(30_000); // the minute's scan
    await run.scheduler.settled();
    expect(run.sent.map((notice) => notice.title)).toEqual([FOCUS_ENDED]);
    expect(run.errors.at(-1)).toBeNull();

    run.state.failNotify = true;
    await run.showTimer(timer("break", "running", "b1"));
    await run.showTimer(timer("break", "finished", "b1"));
    run.state.failNotify = false;
    window.dispatchEvent(new Event(NOTIFICATION_PERMISSION_EVENT));
    await run.scheduler.settled();
    expect(run.sent.map((notice) => notice.title)).toEqual([FOCUS_ENDED, BREAK_ENDED]);
  });

  it("keeps the sent key in memory and says so when the log cannot be stored", async () => {
    const run = harness({ tasks: false });
    run.scheduler.start();
    const setItem = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("cheio", "QuotaExceededError");
    });
    await run.showTimer(timer("focus", "running", "f1"));
    await run.showTimer(timer("focus", "finished", "f1"));
    await run.scan();
    setItem.mockRestore();
    expect(run.sent).toHaveLength(1);
    expect(run.errors.at(-1)).toBe(LOG_WRITE_FAILED_TEXT);
  });

  it("does nothing once stopped", async () => {
    const run = harness();
    run.change({ tasks: [task("prova", "2024-03-10")] });
    run.scheduler.start();
    run.scheduler.stop();
    await run.scheduler.settled();
    vi.advanceTimersByTime(120_000);
    window.dispatchEvent(new Event("focus"));
    await run.scheduler.settled();
    expect(run.service.queryPermission).not.toHaveBeenCalled();
  });
});

describe("the daily task summary", () => {
  it.each([
    [
      "two today and one overdue",
      [task("a", "2024-03-10"), task("b", "2024-03-10"), task("c", "2024-03-01")],
      "2 tarefas para hoje e 1 tarefa atrasada. Consulte Tarefas e marcos para organizar o dia.",
    ],
    [
      "one today",
      [task("a", "2024-03-10"), task("later", "2024-03-11")],
      "1 tarefa para hoje. Consulte Tarefas e marcos para organizar o dia.",
    ],
    [
      "only overdue ones, a milestone among them",
      [task("a", "2024-03-09"), { ...task("m", "2024-02-01"), kind: "milestone" } as Task],
      "2 tarefas atrasadas. Consulte Tarefas e marcos para organizar o dia.",
    ],
    [
      "nothing due",
      [task("done", "2024-03-10", "done"), task("undated", null), task("later", "2024-03-11")],
      null,
    ],
  ])("for %s", async (_, tasks, body) => {
    const run = harness();
    run.change({ tasks });
    run.scheduler.start();
    await run.scheduler.settled();
    expect(run.sent).toEqual(body === null ? [] : [{ title: TASKS_TITLE, body }]);
  });

  it.each(["UTC", "Asia/Tokyo"])(
    "comes once per São Paulo day with the computer in %s",
    async (zone) => {
      const saved = process.env.TZ;
      process.env.TZ = zone;
      try {
        // 23:30 on 10 March in São Paulo: already the 11th in UTC and in Tokyo.
        vi.setSystemTime(new Date("2024-03-11T02:30:00.000Z"));
        const run = harness();
        run.change({ tasks: [task("a", "2024-03-10")] });
        run.scheduler.start();
        await run.scheduler.settled();
        run.change({ tasks: [task("a", "2024-03-10"), task("b", "2024-03-10")] });
        await run.scan();
        vi.advanceTimersByTime(20 * 60_000); // 23:50, same day
        await run.scheduler.settled();
        expect(run.sent.map((notice) => notice.body)).toEqual([
          "1 tarefa para hoje. Consulte Tarefas e marcos para organizar o dia.",
        ]);

        vi.advanceTimersByTime(20 * 60_000); // 00:10 on the 11th
        await run.scheduler.settled();
        expect(run.sent.map((notice) => notice.body)).toEqual([
          "1 tarefa para hoje. Consulte Tarefas e marcos para organizar o dia.",
          "2 tarefas atrasadas. Consulte Tarefas e marcos para organizar o dia.",
        ]);
        expect(storedKeys()).toEqual(["tasks:2024-03-10", "tasks:2024-03-11"]);
      } finally {
        process.env.TZ = saved;
      }
    },
  );

  it("is left alone while its kind is off", async () => {
    const run = harness({ tasks: false });
    run.change({ tasks: [task("a", "2024-03-10")] });
    run.scheduler.start();
    await run.scan();
    expect(run.service.queryPermission).not.toHaveBeenCalled();
  });
});
