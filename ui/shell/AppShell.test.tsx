// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace } from "../../model";
import { StudyContext, type StudyValue } from "../../session";
import { studyValue } from "../testing/studyValue";
import { AppShell } from "./AppShell";
import { LOADING_DELAY_MS } from "./useLoadingDelay";

function shellWith(value: StudyValue) {
  return (
    <StudyContext.Provider value={value}>
      <AppShell />
    </StudyContext.Provider>
  );
}

// A learner who has left the first-steps guide, so that no modal dialog opens.
const empty = createEmptyWorkspace();
const loading = studyValue({
  data: { ...empty, settings: { ...empty.settings, guide: { version: 1, status: "completed" } } },
  dispatch: async () => false,
  hydrated: false,
  storageKind: "desktop",
});

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the shell before the workspace is loaded", () => {
  it("paints nothing while a quick load runs, then the loaded shell at once", () => {
    const { container, rerender } = render(shellWith(loading));
    expect(container.innerHTML).toBe("");
    act(() => vi.advanceTimersByTime(LOADING_DELAY_MS - 1));
    expect(container.innerHTML).toBe("");

    rerender(shellWith({ ...loading, hydrated: true }));
    expect(screen.queryByText("Carregando dados")).toBeNull();
    expect(screen.getByRole("main").id).toBe("main-content");
    act(() => vi.advanceTimersByTime(LOADING_DELAY_MS));
    expect(screen.queryByText("Carregando dados")).toBeNull();
  });

  it("shows the shell with its loading block when the load takes longer", () => {
    const { rerender } = render(shellWith(loading));
    act(() => vi.advanceTimersByTime(LOADING_DELAY_MS));
    const status = screen.getByRole("status");
    expect(status.textContent).toContain("Carregando dados");
    expect(status.textContent).toContain("Lendo o banco local.");
    expect(
      screen.getByRole<HTMLButtonElement>("button", { name: /Começar do zero/ }).disabled,
    ).toBe(true);

    rerender(shellWith({ ...loading, hydrated: true }));
    expect(screen.queryByText("Carregando dados")).toBeNull();
  });
});
