// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  createEmptyWorkspace,
  type StudySession,
  type TimerState,
  type Workspace,
} from "../../../model";
import { StudyContext, type StudyValue } from "../../../session";
import type { TimerRuntime } from "../../shell/timerRuntime";
import { FocusView } from "./FocusView";

// 12:00 on 10 March 2024 in São Paulo.
const NOW = new Date("2024-03-10T15:00:00.000Z");

const chemistry = {
  id: "chem",
  title: "Química",
  description: "",
  color: "forest" as const,
  createdAt: "2024-03-01T12:00:00.000Z",
};

function session(id: string, dayBuckets: Record<string, number>): StudySession {
  const durationMs = Object.values(dayBuckets).reduce((sum, part) => sum + part, 0);
  return {
    id,
    subjectId: "chem",
    subjectTitle: "Química",
    startedAt: "2024-03-09T12:00:00.000Z",
    endedAt: "2024-03-10T12:00:00.000Z",
    durationMs,
    dayBuckets,
  };
}

function workspace(timer: Partial<TimerState> = {}, sessions: StudySession[] = []): Workspace {
  const empty = createEmptyWorkspace();
  return {
    ...empty,
    subjects: [chemistry],
    sessions,
    timer: { ...empty.timer, ...timer },
  };
}

function activeTimer(phase: "focus" | "break", status: TimerState["status"], elapsedMs = 0) {
  return {
    phase,
    status,
    elapsedMs,
    durationMs: phase === "focus" ? 1_500_000 : 300_000,
    phaseId: "phase-1",
    subjectId: "chem",
    subjectTitle: "Química",
    startedAt: "2024-03-10T14:00:00.000Z",
    ownerId: "me",
  } satisfies Partial<TimerState>;
}

function makeRuntime(overrides: Partial<TimerRuntime> = {}): TimerRuntime {
  return {
    isOwner: true,
    busy: false,
    start: vi.fn(async () => {}),
    pause: vi.fn(async () => {}),
    end: vi.fn(async () => {}),
    message: null,
    ...overrides,
  };
}

function renderFocus(data: Workspace, runtime = makeRuntime(), study: Partial<StudyValue> = {}) {
  const dispatch = vi.fn(async () => true);
  const value = (doc: Workspace): StudyValue => ({
    data: doc,
    hydrated: true,
    error: null,
    concurrencySupported: true,
    storageKind: "browser",
    dispatch,
    restoreWorkspace: vi.fn(async () => true),
    ...study,
  });
  const view = (doc: Workspace) => (
    <StudyContext.Provider value={value(doc)}>
      <FocusView runtime={runtime} />
    </StudyContext.Provider>
  );
  const result = render(view(data));
  return {
    runtime,
    dispatch,
    rerender: (doc: Workspace) => result.rerender(view(doc)),
  };
}

const timerPanel = () => screen.getByRole("region", { name: /Foco de hoje|Pausa/ });
const subjectSelect = () => screen.getByLabelText<HTMLSelectElement>("Disciplina");
const progressWidth = () =>
  (timerPanel().querySelector(".progress-fill") as HTMLElement).style.width;
const buttonNames = () =>
  within(timerPanel())
    .getAllByRole("button")
    .map((button) => button.textContent);

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ["Date", "setInterval", "clearInterval"] });
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("timer panel", () => {
  it("shows today's focus total, the configured interval and an empty bar while idle", () => {
    renderFocus(
      workspace({}, [
        session("a", { "2024-03-09": 600_000, "2024-03-10": 65_000 }),
        session("b", { "2024-03-10": 60_000 }),
      ]),
    );
    expect(screen.getByRole("timer", { name: "Tempo de foco hoje" }).textContent).toBe("02:05");
    expect(within(timerPanel()).getByText("Pronto para começar")).toBeTruthy();
    expect(within(timerPanel()).getByText("00:00 / 25:00")).toBeTruthy();
    expect(progressWidth()).toBe("0%");
    expect(buttonNames()).toEqual(["Iniciar foco"]);
    expect(screen.getByText("Ao sair desta aba, a contagem pausa automaticamente.")).toBeTruthy();
    const summary = screen.getByRole("region", { name: "Total registrado" });
    expect(within(summary).getByText("12 min")).toBeTruthy();
    expect(summary.textContent).toContain("2 intervalos de foco");
  });

  it.each([
    ["focus", "running", ["Pausar", "Encerrar sessão"], "Em contagem"],
    ["focus", "paused", ["Retomar", "Encerrar sessão"], "Pausado"],
    ["focus", "finished", ["Iniciar pausa", "Encerrar sessão"], "Intervalo concluído"],
    ["break", "finished", ["Iniciar próximo foco", "Encerrar sessão"], "Intervalo concluído"],
  ] as const)("a %s phase %s offers %j", (phase, status, buttons, statusText) => {
    renderFocus(workspace(activeTimer(phase, status, 60_000)));
    expect(buttonNames()).toEqual(buttons);
    expect(within(timerPanel()).getByText(statusText)).toBeTruthy();
    expect(subjectSelect().disabled).toBe(true);
    expect(subjectSelect().value).toBe("chem");
  });

  it("wires the controls to the runtime", () => {
    const running = renderFocus(workspace(activeTimer("focus", "running", 1000)));
    fireEvent.click(screen.getByRole("button", { name: "Pausar" }));
    fireEvent.click(screen.getByRole("button", { name: "Encerrar sessão" }));
    expect(running.runtime.pause).toHaveBeenCalledTimes(1);
    expect(running.runtime.end).toHaveBeenCalledTimes(1);
    cleanup();

    const idle = renderFocus(workspace());
    fireEvent.click(screen.getByRole("button", { name: "Iniciar foco" }));
    fireEvent.change(subjectSelect(), { target: { value: "chem" } });
    fireEvent.click(screen.getByRole("button", { name: "Iniciar foco" }));
    expect(idle.runtime.start).toHaveBeenNthCalledWith(1, null);
    expect(idle.runtime.start).toHaveBeenNthCalledWith(2, "chem");
  });

  it("shows the break's own time during a break, apart from the day's focus", () => {
    renderFocus(
      workspace(activeTimer("break", "running", 120_000), [
        session("a", { "2024-03-10": 900_000 }),
      ]),
    );
    expect(screen.getByRole("timer", { name: "Tempo de pausa" }).textContent).toBe("02:00");
    expect(within(timerPanel()).getByRole("heading").textContent).toBe("Pausa");
    expect(screen.getByText("PAUSA ATUAL")).toBeTruthy();
    expect(screen.getByText("Este tempo não entra no seu estudo.")).toBeTruthy();
    expect(screen.getByText("Pausa · intervalo atual")).toBeTruthy();
    expect(screen.getByText("02:00 / 05:00")).toBeTruthy();
    expect(progressWidth()).toBe("40%");
  });

  it("disables every control on a page that does not own the timer", () => {
    renderFocus(workspace(activeTimer("focus", "paused", 1000)), makeRuntime({ isOwner: false }));
    for (const button of within(timerPanel()).getAllByRole("button")) {
      expect((button as HTMLButtonElement).disabled).toBe(true);
    }
    expect(subjectSelect().disabled).toBe(true);
    expect(within(timerPanel()).getByRole("status").textContent).toBe(
      "O cronômetro está disponível em outra aba. Feche-a para controlar por aqui.",
    );
  });

  it("keeps the subject choice but not the buttons while the runtime is busy", () => {
    renderFocus(workspace(), makeRuntime({ busy: true, message: "Cronômetro pausado." }));
    expect(screen.getByRole<HTMLButtonElement>("button", { name: "Iniciar foco" }).disabled).toBe(
      true,
    );
    expect(subjectSelect().disabled).toBe(false);
    expect(screen.getByText("Cronômetro pausado.")).toBeTruthy();
  });

  it("returns to free study when the chosen subject is deleted", () => {
    const view = renderFocus(workspace());
    fireEvent.change(subjectSelect(), { target: { value: "chem" } });
    expect(subjectSelect().value).toBe("chem");
    view.rerender({ ...workspace(), subjects: [] });
    expect(subjectSelect().value).toBe("");
    fireEvent.click(screen.getByRole("button", { name: "Iniciar foco" }));
    expect(view.runtime.start).toHaveBeenCalledWith(null);
  });

  it("starts today's total again from the new day's buckets after midnight in São Paulo", () => {
    vi.setSystemTime(new Date("2024-03-10T02:59:59.500Z"));
    renderFocus(workspace({}, [session("a", { "2024-03-09": 600_000, "2024-03-10": 5_000 })]));
    const digits = screen.getByRole("timer");
    expect(digits.textContent).toBe("10:00");
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(digits.textContent).toBe("00:05");
  });
});

describe("durations", () => {
  const seconds = () => screen.getByLabelText<HTMLInputElement>("Foco: segundos");
  const save = async () => {
    await act(async () => {
      fireEvent.submit(screen.getByRole("button", { name: "Salvar durações" }).closest("form")!);
    });
  };

  function zeroFocus() {
    fireEvent.change(screen.getByLabelText("Foco: minutos"), { target: { value: "0" } });
    expect(screen.getByLabelText<HTMLInputElement>("Foco: horas").value).toBe("0");
    expect(seconds().value).toBe("0");
  }

  it("refuses a focus of zero and stores one second", async () => {
    const { dispatch } = renderFocus(workspace());
    zeroFocus();
    await save();
    expect(dispatch).not.toHaveBeenCalled();
    expect(screen.getByText("Defina pelo menos 1 segundo em cada intervalo.")).toBeTruthy();

    fireEvent.change(seconds(), { target: { value: "1" } });
    await save();
    expect(dispatch).toHaveBeenCalledWith({
      type: "settings.update",
      settings: { focusDurationMs: 1000, breakDurationMs: 300_000 },
    });
    expect(screen.getByText("Durações salvas. Serão usadas no próximo intervalo.")).toBeTruthy();
  });

  it("says the lengths stay in this session only when the save is refused", async () => {
    const dispatch = vi.fn(async () => false);
    renderFocus(workspace(), makeRuntime(), { dispatch });
    fireEvent.change(screen.getByLabelText("Pausa: minutos"), { target: { value: "10" } });
    await save();
    expect(dispatch).toHaveBeenCalledWith({
      type: "settings.update",
      settings: { focusDurationMs: 1_500_000, breakDurationMs: 600_000 },
    });
    expect(screen.getByText("Configuração mantida apenas nesta sessão.")).toBeTruthy();
  });

  it("keeps a fraction typed but never stores the hidden part of it", async () => {
    const { dispatch } = renderFocus(workspace());
    fireEvent.change(seconds(), { target: { value: "1.5" } });
    expect(seconds().value).toBe("1.5");
    expect(seconds().validity.stepMismatch).toBe(true);
    // A whole number written otherwise is refused by the field itself.
    fireEvent.change(seconds(), { target: { value: "5e1" } });
    expect(seconds().validity.valid).toBe(false);
    expect(seconds().validationMessage).toBe("Use um número inteiro.");
    fireEvent.change(seconds(), { target: { value: "1.5" } });
    fireEvent.change(screen.getByLabelText("Foco: minutos"), { target: { value: "30" } });
    await save();
    expect(dispatch).toHaveBeenCalledWith({
      type: "settings.update",
      settings: { focusDurationMs: 1_800_000, breakDurationMs: 300_000 },
    });
  });

  it("takes the stored lengths again when the settings change", () => {
    const view = renderFocus(workspace());
    zeroFocus();
    const stored = workspace();
    view.rerender({ ...stored, settings: { ...stored.settings, focusDurationMs: 3_661_000 } });
    expect(
      ["horas", "minutos", "segundos"].map(
        (name) => screen.getByLabelText<HTMLInputElement>(`Foco: ${name}`).value,
      ),
    ).toEqual(["1", "1", "1"]);
  });
});

describe("history", () => {
  it("shows the empty state and, on a storage error, the in-memory note", () => {
    renderFocus(workspace(), makeRuntime(), { error: "Falhou." });
    const history = screen.getByRole("region", { name: "Histórico de estudo" });
    expect(within(history).getByRole("heading", { level: 3 }).textContent).toBe("Nenhum registro");
    expect(
      screen.getByText(
        "O histórico está disponível em memória enquanto o armazenamento estiver indisponível.",
      ),
    ).toBeTruthy();
  });

  it("filters the table by day and shows that day's part", () => {
    renderFocus(
      workspace({}, [
        session("a", { "2024-03-09": 600_000, "2024-03-10": 60_000 }),
        session("b", { "2024-03-08": 60_000 }),
      ]),
    );
    const history = screen.getByRole("region", { name: "Histórico de estudo" });
    expect(within(history).getAllByRole("row")).toHaveLength(3);
    fireEvent.change(within(history).getByLabelText("Filtrar histórico por data"), {
      target: { value: "2024-03-10" },
    });
    const rows = within(history).getAllByRole("row");
    expect(rows).toHaveLength(2);
    expect(within(rows[1]).getByText("01:00")).toBeTruthy();
  });
});
