// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace } from "../../model";
import { StudyContext, type StudyValue } from "../../session";
import { studyValue } from "../testing/studyValue";
import { AppShell } from "./AppShell";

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
  it("shows its loading block at once, then the loaded shell in its place", () => {
    const { rerender } = render(shellWith(loading));
    const status = screen.getByRole("status");
    expect(status.textContent).toContain("Carregando dados");
    expect(status.textContent).toContain("Lendo o banco local.");
    expect(
      screen.getByRole<HTMLButtonElement>("button", { name: /Começar do zero/ }).disabled,
    ).toBe(true);

    rerender(shellWith({ ...loading, hydrated: true }));
    expect(screen.queryByText("Carregando dados")).toBeNull();
    expect(screen.getByRole("main").id).toBe("main-content");
  });
});
