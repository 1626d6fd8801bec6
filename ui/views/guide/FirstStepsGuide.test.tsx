// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Workspace, type WorkspaceAction } from "../../../model";
import { StudyContext, type StudyValue } from "../../../session";
import { FirstStepsGuide, OPEN_GUIDE_EVENT } from "./FirstStepsGuide";

beforeAll(() => {
  // jsdom has the element but not its modal behaviour.
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.setAttribute("open", "");
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.removeAttribute("open");
  };
});

afterEach(cleanup);

const LEFT: Workspace = {
  ...createEmptyWorkspace(),
  settings: { ...createEmptyWorkspace().settings, guide: { version: 1, status: "completed" } },
};

type Dispatch = (action: WorkspaceAction) => Promise<boolean>;

function studyValue(data: Workspace, hydrated: boolean, dispatch: Dispatch): StudyValue {
  return {
    data,
    hydrated,
    dispatch,
    error: null,
    concurrencySupported: true,
    storageKind: "browser",
    restoreWorkspace: async () => true,
  };
}

function renderGuide(data: Workspace, hydrated = true, dispatch: Dispatch = async () => true) {
  const view = render(
    <StudyContext.Provider value={studyValue(data, hydrated, dispatch)}>
      <FirstStepsGuide />
    </StudyContext.Provider>,
  );
  const rerender = (next: Workspace, nextHydrated = true) =>
    view.rerender(
      <StudyContext.Provider value={studyValue(next, nextHydrated, dispatch)}>
        <FirstStepsGuide />
      </StudyContext.Provider>,
    );
  return { rerender };
}

const dialog = () => screen.queryByRole("dialog", { hidden: true });
const button = (name: string) => screen.getByRole("button", { name, hidden: true });
const nextFrame = () => act(() => new Promise((done) => requestAnimationFrame(() => done(null))));

function deferred() {
  let resolve!: (value: boolean) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<boolean>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

describe("when the guide opens by itself", () => {
  it("opens at the first start of a workspace that never recorded it, its heading focused", async () => {
    renderGuide(createEmptyWorkspace());
    expect(dialog()).not.toBeNull();
    expect(screen.getByText("Passo 1 de 3")).toBeTruthy();
    await nextFrame();
    expect(document.activeElement?.textContent).toBe("Comece pelo seu percurso");
  });

  it("stays closed for a workspace that recorded how it was left", () => {
    renderGuide(LEFT);
    expect(dialog()).toBeNull();
  });

  it("decides at the first hydrated render only", () => {
    const { rerender } = renderGuide(createEmptyWorkspace(), false);
    expect(dialog()).toBeNull();
    rerender(LEFT, true);
    expect(dialog()).toBeNull();
    // Settings that later lose the outcome (a restored backup without it) do not open it.
    rerender(createEmptyWorkspace(), true);
    expect(dialog()).toBeNull();
  });

  it("opens at the first step on the page event, wherever it was left", async () => {
    renderGuide(createEmptyWorkspace());
    fireEvent.click(button("Próximo"));
    expect(screen.getByText("Passo 2 de 3")).toBeTruthy();
    act(() => window.dispatchEvent(new Event(OPEN_GUIDE_EVENT)));
    expect(screen.getByText("Passo 1 de 3")).toBeTruthy();

    cleanup();
    renderGuide(LEFT);
    act(() => window.dispatchEvent(new Event(OPEN_GUIDE_EVENT)));
    expect(screen.getByText("Passo 1 de 3")).toBeTruthy();
    await nextFrame();
    expect(document.activeElement?.tagName).toBe("H3");
  });
});

describe("moving through and leaving the guide", () => {
  it("walks the steps and stores completed, busy while saving", async () => {
    const save = deferred();
    const dispatch = vi.fn<Dispatch>(() => save.promise);
    renderGuide(createEmptyWorkspace(), true, dispatch);

    expect(screen.queryByRole("button", { name: "Anterior", hidden: true })).toBeNull();
    fireEvent.click(button("Próximo"));
    expect(screen.getByText("Organize as próximas ações")).toBeTruthy();
    fireEvent.click(button("Próximo"));
    expect(screen.getByText("Passo 3 de 3")).toBeTruthy();
    fireEvent.click(button("Anterior"));
    fireEvent.click(button("Próximo"));

    fireEvent.click(button("Concluir guia"));
    expect(dispatch).toHaveBeenCalledWith({
      type: "settings.update",
      settings: { guide: { version: 1, status: "completed" } },
    });
    for (const name of ["Salvando…", "Pular guia", "Anterior"]) {
      expect((button(name) as HTMLButtonElement).disabled).toBe(true);
    }
    // A second leaving while the first is saved is ignored, and so is the page event.
    fireEvent.keyDown(dialog()!, { key: "Escape" });
    act(() => window.dispatchEvent(new Event(OPEN_GUIDE_EVENT)));
    expect(dispatch).toHaveBeenCalledTimes(1);
    expect(screen.getByText("Passo 3 de 3")).toBeTruthy();

    await act(async () => save.resolve(true));
    expect(dialog()).toBeNull();
  });

  it.each([
    ["Escape", () => fireEvent.keyDown(dialog()!, { key: "Escape" })],
    ["Pular guia", () => fireEvent.click(button("Pular guia"))],
    ["the close button", () => fireEvent.click(button("Fechar diálogo"))],
  ])("stores skipped on %s", async (_, leave) => {
    const dispatch = vi.fn<Dispatch>(async () => true);
    renderGuide(createEmptyWorkspace(), true, dispatch);
    await act(async () => leave());
    expect(dispatch).toHaveBeenCalledWith({
      type: "settings.update",
      settings: { guide: { version: 1, status: "skipped" } },
    });
    expect(dialog()).toBeNull();
  });

  it("closes even when the outcome could not be stored", async () => {
    const save = deferred();
    renderGuide(createEmptyWorkspace(), true, () => save.promise);
    fireEvent.click(button("Pular guia"));
    await act(async () => save.reject(new Error("falhou")));
    expect(dialog()).toBeNull();
  });
});
