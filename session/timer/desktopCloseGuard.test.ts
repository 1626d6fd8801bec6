import { describe, expect, it } from "vitest";
import {
  CLOSE_FAILED_MESSAGE,
  CLOSE_SETUP_FAILED_MESSAGE,
  DesktopCloseGuard,
  LAST_STRETCH_FAILED_MESSAGE,
  PAUSE_BEFORE_CLOSE_FAILED_MESSAGE,
  type WindowCloseService,
} from "./desktopCloseGuard";
import type { DrivenTimer, TimerAction } from "./timerActions";
import { TimerDriver } from "./timerDriver";

/** A desktop window whose close requests the test raises by hand. */
function fakeWindow(options: { subscribeFails?: boolean; closeFails?: boolean } = {}) {
  const window = {
    handler: null as (() => void) | null,
    subscriptions: 0,
    closed: false,
    service: {
      onCloseRequested: async (handler: () => void) => {
        if (options.subscribeFails) throw new Error("sem serviço");
        window.handler = handler;
        window.subscriptions += 1;
        return () => {
          if (window.handler === handler) window.handler = null;
        };
      },
      closeWindow: async () => {
        if (options.closeFails) throw "";
        window.closed = true;
      },
    } satisfies WindowCloseService,
  };
  return window;
}

interface Setup {
  timer?: DrivenTimer;
  refuse?: TimerAction["type"];
  window?: ReturnType<typeof fakeWindow>;
}

async function openDesktopPage({ timer, refuse, window = fakeWindow() }: Setup) {
  let clock = 0;
  let message: string | null = null;
  const current = timer ?? { status: "running", ownerId: "me", phaseId: "phase-1" };
  const actions: TimerAction[] = [];
  const driver = new TimerDriver({
    ownerId: "me",
    locks: null,
    readTimer: () => current,
    monotonicNow: () => clock,
    onChange: (state) => (message = state.message),
    dispatch: async (action) => {
      actions.push(action);
      return action.type !== refuse;
    },
  });
  await driver.attemptOwnership();
  driver.syncLoop();
  actions.length = 0;
  const guard = new DesktopCloseGuard(driver, () => current, window.service);
  await guard.install();
  return {
    guard,
    window,
    actions,
    message: () => message,
    advance: (ms: number) => (clock += ms),
    dispose: () => {
      guard.release();
      driver.dispose();
    },
  };
}

describe("closing the desktop window", () => {
  it("records the last stretch, pauses and then closes while the timer runs", async () => {
    const page = await openDesktopPage({});
    page.advance(700);
    await page.guard.closeRequested();
    expect(page.actions).toEqual([
      expect.objectContaining({ type: "timer.checkpoint", deltaMs: 700 }),
      { type: "timer.pause", ownerId: "me" },
    ]);
    expect(page.window.closed).toBe(true);
    expect(page.window.handler).toBeNull();
    page.dispose();
  });

  it.each(["paused", "idle"] as const)(
    "records nothing and closes when the timer is %s",
    async (status) => {
      const page = await openDesktopPage({ timer: { status, ownerId: null, phaseId: null } });
      await page.guard.closeRequested();
      expect(page.actions).toEqual([]);
      expect(page.window.closed).toBe(true);
      page.dispose();
    },
  );

  it.each([
    ["the last checkpoint", "timer.checkpoint", LAST_STRETCH_FAILED_MESSAGE],
    ["the pause", "timer.pause", PAUSE_BEFORE_CLOSE_FAILED_MESSAGE],
  ] as const)(
    "stays open with its message when %s is refused, and tries again on the next request",
    async (_name, refused, message) => {
      const page = await openDesktopPage({ refuse: refused });
      page.advance(500);
      await page.guard.closeRequested();
      expect(page.window.closed).toBe(false);
      expect(page.message()).toBe(message);
      expect(page.window.handler).not.toBeNull();

      page.advance(500);
      page.window.handler?.();
      await new Promise((resolve) => setTimeout(resolve, 0));
      expect(page.actions.filter((a) => a.type === refused)).toHaveLength(2);
      page.dispose();
    },
  );

  it("ignores close requests while a sequence is under way", async () => {
    const page = await openDesktopPage({});
    page.advance(300);
    const first = page.guard.closeRequested();
    await page.guard.closeRequested();
    await first;
    expect(page.actions.map((a) => a.type)).toEqual(["timer.checkpoint", "timer.pause"]);
    page.dispose();
  });

  it("keeps guarding when the window fails to close, with the general message", async () => {
    const window = fakeWindow({ closeFails: true });
    const page = await openDesktopPage({
      window,
      timer: { status: "idle", ownerId: null, phaseId: null },
    });
    await page.guard.closeRequested();
    expect(page.message()).toBe(CLOSE_FAILED_MESSAGE);
    expect(window.handler).not.toBeNull();
    expect(window.subscriptions).toBe(2);
    page.dispose();
  });

  it("says so when close requests cannot be intercepted", async () => {
    const page = await openDesktopPage({ window: fakeWindow({ subscribeFails: true }) });
    expect(page.message()).toBe(CLOSE_SETUP_FAILED_MESSAGE);
    page.dispose();
  });
});
