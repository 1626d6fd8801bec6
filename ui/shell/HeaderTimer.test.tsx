// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createIdleTimer, type StudySession, type TimerState } from "../../model";
import { FINISHED_NOTICE } from "../views/focus/timerTexts";
import { HeaderTimer } from "./HeaderTimer";
import type { ViewId } from "./navigation";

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

function renderTimer(status: TimerState["status"], view: ViewId = "dashboard") {
  return render(
    <HeaderTimer timer={timerWith(status)} view={view} sessions={SESSIONS} navigate={() => {}} />,
  );
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date", "setInterval", "clearInterval"] });
  vi.setSystemTime(new Date("2025-03-03T01:30:00.000Z"));
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("HeaderTimer", () => {
  it("is absent while the timer is idle", () => {
    const { container } = render(
      <HeaderTimer
        timer={createIdleTimer()}
        view="dashboard"
        sessions={SESSIONS}
        navigate={() => {}}
      />,
    );
    expect(container.innerHTML).toBe("");
  });

  it.each([
    ["running", "running", "em contagem", ""],
    ["paused", "paused", "pausado", ""],
    ["finished", "paused", "intervalo concluído", FINISHED_NOTICE],
  ] as const)(
    "shows today's focus total with the %s dot style %s",
    (status, dot, state, spoken) => {
      const navigate = vi.fn();
      const { container, getByRole } = render(
        <HeaderTimer
          timer={timerWith(status)}
          view="dashboard"
          sessions={SESSIONS}
          navigate={navigate}
        />,
      );
      const button = container.querySelector("button")!;
      expect(button.textContent).toBe("02:05");
      expect(button.getAttribute("aria-label")).toBe(`Tempo de foco hoje 02:05, ${state}`);
      expect(button.querySelector(".timer-dot")?.classList.contains(dot)).toBe(true);
      // Away from the timer view, a phase reaching its length is spoken.
      expect(getByRole("status").textContent).toBe(spoken);
      fireEvent.click(button);
      expect(navigate).toHaveBeenCalledWith("focus");
    },
  );

  it("starts the paused total again at midnight in São Paulo, with nothing else drawn", () => {
    vi.setSystemTime(new Date("2025-03-03T02:59:59.500Z"));
    const { container } = renderTimer("paused", "tasks");
    expect(container.querySelector("button")?.textContent).toBe("02:05");
    act(() => vi.advanceTimersByTime(1000));
    expect(container.querySelector("button")?.textContent).toBe("16:39");
  });

  it("leaves the phase's end to the timer view while it is shown", () => {
    const { queryByRole } = renderTimer("finished", "focus");
    expect(queryByRole("status")).toBeNull();
  });
});
