// @vitest-environment jsdom
import { cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createIdleTimer, type StudySession, type TimerState } from "../../model";
import { HeaderTimer } from "./HeaderTimer";

function session(id: string, dayBuckets: Record<string, number>): StudySession {
  return {
    id,
    subjectId: null,
    subjectTitle: "Estudo livre",
    startedAt: "2025-03-02T20:00:00.000Z",
    endedAt: "2025-03-03T20:00:00.000Z",
    durationMs: Object.values(dayBuckets).reduce((sum, value) => sum + value, 0),
    dayBuckets,
  };
}

// 2025-03-03 at 01:30 UTC is still 2 March in São Paulo.
const SESSIONS = [
  session("a", { "2025-03-01": 600_000, "2025-03-02": 65_000 }),
  session("b", { "2025-03-02": 60_000, "2025-03-03": 999_000 }),
];

function timerWith(status: TimerState["status"]): TimerState {
  return { ...createIdleTimer(), status, phaseId: "b", elapsedMs: 1_059_000 };
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date("2025-03-03T01:30:00.000Z"));
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("HeaderTimer", () => {
  it("is absent while the timer is idle", () => {
    const { container } = render(
      <HeaderTimer timer={createIdleTimer()} sessions={SESSIONS} navigate={() => {}} />,
    );
    expect(container.innerHTML).toBe("");
  });

  it.each([
    ["running", "running"],
    ["paused", "paused"],
    ["finished", "paused"],
  ] as const)("shows today's focus total with the %s dot style %s", (status, dot) => {
    const navigate = vi.fn();
    const { container } = render(
      <HeaderTimer timer={timerWith(status)} sessions={SESSIONS} navigate={navigate} />,
    );
    const button = container.querySelector("button")!;
    expect(button.textContent).toBe("02:05");
    expect(button.getAttribute("aria-label")).toBe("Tempo de foco hoje 02:05");
    expect(button.querySelector(".timer-dot")?.classList.contains(dot)).toBe(true);
    fireEvent.click(button);
    expect(navigate).toHaveBeenCalledWith("focus");
  });
});
