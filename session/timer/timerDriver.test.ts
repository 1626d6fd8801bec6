import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DrivenTimer, TimerAction } from "./timerActions";
import {
  OWNERSHIP_FAILED_MESSAGE,
  PAUSED_ON_HIDE_MESSAGE,
  TimerDriver,
  type TimerDriverState,
} from "./timerDriver";

/** Exclusive, non-waiting locks shared by the pages of one test. */
function fakeLocks(): LockManager {
  const held = new Set<string>();
  return {
    request: async (
      name: string,
      _options: LockOptions,
      callback: LockGrantedCallback<unknown>,
    ) => {
      if (held.has(name)) return callback(null);
      held.add(name);
      try {
        return await callback({ name, mode: "exclusive" });
      } finally {
        held.delete(name);
      }
    },
  } as unknown as LockManager;
}

interface Page {
  driver: TimerDriver;
  actions: TimerAction[];
  state: () => TimerDriverState;
}

let clock = 0;
let timer: DrivenTimer;

function openPage(
  ownerId: string,
  locks: LockManager | null,
  dispatch?: (action: TimerAction) => Promise<boolean>,
): Page {
  const actions: TimerAction[] = [];
  let state: TimerDriverState = { isOwner: false, busy: false, message: null };
  const driver = new TimerDriver({
    ownerId,
    locks,
    readTimer: () => timer,
    monotonicNow: () => clock,
    wallNow: () => new Date(Date.UTC(2025, 2, 3, 12, 0, 0) + clock),
    onChange: (next) => {
      state = next;
    },
    dispatch: (action) => {
      actions.push(action);
      return dispatch ? dispatch(action) : Promise.resolve(true);
    },
  });
  return { driver, actions, state: () => state };
}

function runningFor(ownerId: string): DrivenTimer {
  return { status: "running", ownerId, phaseId: "phase-1" };
}

/** A page that already owns the timer; `dispatch` sees only what comes after the recovery. */
async function ownedPage(ownerId = "me", dispatch?: (a: TimerAction) => Promise<boolean>) {
  const page = openPage(ownerId, null, (action) =>
    action.type === "timer.recover" || !dispatch ? Promise.resolve(true) : dispatch(action),
  );
  await page.driver.attemptOwnership();
  page.actions.length = 0;
  return page;
}

beforeEach(() => {
  vi.useFakeTimers();
  clock = 0;
  timer = { status: "idle", ownerId: null, phaseId: null };
});

afterEach(() => {
  vi.useRealTimers();
});

describe("timer ownership", () => {
  it("goes to one page at a time and moves to the other about two seconds after the owner goes", async () => {
    const locks = fakeLocks();
    const first = openPage("first", locks);
    const second = openPage("second", locks);
    first.driver.startOwnershipAttempts();
    await vi.advanceTimersByTimeAsync(0);
    second.driver.startOwnershipAttempts();
    await vi.advanceTimersByTimeAsync(4000);

    expect(first.state().isOwner).toBe(true);
    expect(first.actions).toEqual([{ type: "timer.recover" }]);
    expect(second.state().isOwner).toBe(false);
    expect(second.actions).toEqual([]);

    first.driver.dispose();
    await vi.advanceTimersByTimeAsync(2000);
    expect(second.state().isOwner).toBe(true);
    expect(second.actions).toEqual([{ type: "timer.recover" }]);
    second.driver.dispose();
  });

  it("takes the ownership at once where the page has no locks", async () => {
    const page = openPage("me", null);
    await page.driver.attemptOwnership();
    expect(page.state().isOwner).toBe(true);
    expect(page.actions).toEqual([{ type: "timer.recover" }]);
  });

  it("becomes owner even when the recovery fails", async () => {
    const page = openPage("me", null, () => Promise.reject(new Error("falhou")));
    await page.driver.attemptOwnership();
    expect(page.state().isOwner).toBe(true);
  });

  it("reports a refused lock request and keeps trying", async () => {
    let calls = 0;
    const locks = {
      request: () => {
        calls += 1;
        return Promise.reject(new DOMException("negado", "SecurityError"));
      },
    } as unknown as LockManager;
    const page = openPage("me", locks);
    page.driver.startOwnershipAttempts();
    await vi.advanceTimersByTimeAsync(4000);
    expect(page.state()).toMatchObject({ isOwner: false, message: OWNERSHIP_FAILED_MESSAGE });
    expect(calls).toBe(3);
    page.driver.dispose();
  });
});

describe("checkpoints", () => {
  it("sends about one second per tick, measured on the monotonic clock since the loop started", async () => {
    const page = await ownedPage();
    timer = runningFor("me");
    clock = 500;
    page.driver.syncLoop();
    clock = 1750;
    await vi.advanceTimersByTimeAsync(1000);
    clock = 2700;
    await vi.advanceTimersByTimeAsync(1000);

    expect(page.actions).toEqual([
      {
        type: "timer.checkpoint",
        deltaMs: 1250,
        at: new Date(Date.UTC(2025, 2, 3, 12, 0, 1, 750)).toISOString(),
        phaseId: "phase-1",
        ownerId: "me",
      },
      expect.objectContaining({ type: "timer.checkpoint", deltaMs: 950 }),
    ]);
    page.driver.dispose();
  });

  it.each([
    ["another page's timer", runningFor("other")],
    ["a paused timer", { status: "paused", ownerId: "me", phaseId: "phase-1" } as DrivenTimer],
    ["a timer without phase", { status: "running", ownerId: "me", phaseId: null } as DrivenTimer],
  ])("never sends one for %s", async (_name, stored) => {
    const page = await ownedPage();
    timer = runningFor("me");
    page.driver.syncLoop();
    timer = stored;
    clock = 1000;
    await expect(page.driver.checkpoint()).resolves.toBeUndefined();
    // The baseline was dropped: the next step only takes a reading.
    timer = runningFor("me");
    clock = 5000;
    await expect(page.driver.checkpoint()).resolves.toBeUndefined();
    expect(page.actions).toEqual([]);
    page.driver.dispose();
  });

  it("is never sent by a page that is not the owner", async () => {
    const page = openPage("me", null);
    timer = runningFor("me");
    page.driver.syncLoop();
    await vi.advanceTimersByTimeAsync(3000);
    await page.driver.checkpoint();
    expect(page.actions).toEqual([]);
  });

  it("chains dispatches: each starts after the previous one finished, in order", async () => {
    const pending: Array<(applied: boolean) => void> = [];
    const page = await ownedPage("me", () => new Promise((resolve) => pending.push(resolve)));
    timer = runningFor("me");
    page.driver.syncLoop();
    clock = 1000;
    const first = page.driver.checkpoint();
    clock = 2000;
    const second = page.driver.checkpoint();
    await vi.advanceTimersByTimeAsync(0);
    expect(pending).toHaveLength(1);

    pending[0](false);
    await expect(first).resolves.toBe(false);
    expect(pending).toHaveLength(2);
    pending[1](true);
    await expect(second).resolves.toBe(true);
    expect(page.actions.map((a) => a.type === "timer.checkpoint" && a.deltaMs)).toEqual([
      1000, 1000,
    ]);
    page.driver.dispose();
  });

  it("stops when the timer leaves running and when the page is torn down", async () => {
    const page = await ownedPage();
    timer = runningFor("me");
    page.driver.syncLoop();
    timer = { status: "finished", ownerId: "me", phaseId: "phase-1" };
    page.driver.syncLoop();
    expect(page.driver.running).toBe(false);

    timer = runningFor("me");
    page.driver.syncLoop();
    page.driver.dispose();
    clock = 9000;
    await vi.advanceTimersByTimeAsync(5000);
    expect(page.actions).toEqual([]);
  });
});

describe("leaving the page", () => {
  it("records the last stretch, pauses and says so when the page is hidden", async () => {
    const page = await ownedPage();
    timer = runningFor("me");
    page.driver.syncLoop();
    clock = 400;
    await page.driver.pageHidden();
    expect(page.actions).toEqual([
      expect.objectContaining({ type: "timer.checkpoint", deltaMs: 400 }),
      { type: "timer.pause", ownerId: "me" },
    ]);
    expect(page.state().message).toBe(PAUSED_ON_HIDE_MESSAGE);
    page.driver.dispose();
  });

  it("pauses silently on page-hide and does nothing when the timer does not run", async () => {
    const page = await ownedPage();
    await page.driver.pageHidden();
    await page.driver.pageHide();
    expect(page.actions).toEqual([]);

    timer = runningFor("me");
    page.driver.syncLoop();
    clock = 300;
    await page.driver.pageHide();
    expect(page.actions.map((a) => a.type)).toEqual(["timer.checkpoint", "timer.pause"]);
    expect(page.state().message).toBeNull();
    page.driver.dispose();
  });
});

describe("controls", () => {
  it("records the time up to the click before pausing", async () => {
    const page = await ownedPage();
    timer = runningFor("me");
    page.driver.syncLoop();
    clock = 600;
    await page.driver.pause();
    expect(page.actions).toEqual([
      expect.objectContaining({ type: "timer.checkpoint", deltaMs: 600 }),
      { type: "timer.pause", ownerId: "me" },
    ]);
    page.driver.dispose();
  });

  it("starts with the subject and the owner, and the next checkpoint counts from the start", async () => {
    const page = await ownedPage();
    clock = 100;
    await page.driver.start("quimica");
    expect(page.actions).toEqual([{ type: "timer.start", subjectId: "quimica", ownerId: "me" }]);
    timer = runningFor("me");
    page.driver.syncLoop();
    clock = 1300;
    await page.driver.checkpoint();
    expect(page.actions[1]).toMatchObject({ type: "timer.checkpoint", deltaMs: 1200 });
    page.driver.dispose();
  });

  it("ignores a control while another runs, and every control on a page that is not the owner", async () => {
    let finish: (applied: boolean) => void = () => {};
    const page = await ownedPage("me", () => new Promise((resolve) => (finish = resolve)));
    const ending = page.driver.end();
    await vi.advanceTimersByTimeAsync(0);
    expect(page.state().busy).toBe(true);
    await page.driver.start(null);
    finish(true);
    await ending;
    expect(page.state().busy).toBe(false);
    expect(page.actions).toEqual([{ type: "timer.end", ownerId: "me" }]);

    const other = openPage("other", null);
    await other.driver.start(null);
    expect(other.actions).toEqual([]);
  });
});
