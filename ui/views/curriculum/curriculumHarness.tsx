// Renders the curriculum view on a document held in memory, for the view's tests.
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { vi } from "vitest";
import {
  applyAction,
  createEmptyWorkspace,
  type Workspace,
  type WorkspaceAction,
} from "../../../model";
import { sequentialIds } from "../../../model/testing/workspaceFixture";
import { StudyContext } from "../../../session";
import type { NavigationTarget } from "../../shell/navigation";
import { CurriculumView } from "./CurriculumView";
import { studyValue } from "../../testing/studyValue";

type Outcome = "apply" | "refuse" | "throw";

/**
 * Holds a document and applies dispatched actions with the real model, publishing the new
 * document before the dispatch resolves, as the study provider does.
 */
export function renderView(initial: Workspace, target?: NavigationTarget) {
  const navigate = vi.fn();
  const dispatched: WorkspaceAction[] = [];
  // `held`: the next dispatches wait for it before their outcome (a slow save).
  const control = { outcome: "apply" as Outcome, held: null as Promise<void> | null };
  const newId = sequentialIds();
  let current = initial;
  let setTarget: (target: NavigationTarget | undefined) => void = () => {};

  function Harness() {
    const [doc, setDoc] = useState(initial);
    const [shownTarget, setShownTarget] = useState(target);
    setTarget = setShownTarget;
    const value = studyValue({
      data: doc,
      dispatch: async (action) => {
        dispatched.push(action);
        if (control.held) await control.held;
        if (control.outcome === "throw") throw new Error("broken");
        if (control.outcome === "refuse") return false;
        current = applyAction(current, action, "2024-05-10T15:00:00.000Z", newId);
        setDoc(current);
        return true;
      },
    });
    return (
      <StudyContext.Provider value={value}>
        <CurriculumView navigate={navigate} target={shownTarget} />
      </StudyContext.Provider>
    );
  }

  render(<Harness />);
  return {
    navigate,
    dispatched,
    control,
    document: () => current,
    navigateHere: (next: NavigationTarget | undefined) => act(() => setTarget(next)),
  };
}

export function workspace(parts: Partial<Workspace>): Workspace {
  return { ...createEmptyWorkspace(), ...parts };
}

export const subjectButton = (title: string) =>
  within(screen.getByRole("region", { name: "Disciplinas" })).getByRole("button", {
    name: new RegExp(`^${title}`),
  });
export const overviewTitle = () =>
  screen.getByRole("region", { name: (_name, element) => element.matches(".subject-overview") });
export const checkbox = (title: string) =>
  screen.getByRole<HTMLInputElement>("checkbox", { name: `Concluir ${title}` });
export const dialog = () => screen.getByRole("dialog");
export const confirmWith = (answer: boolean) => vi.spyOn(window, "confirm").mockReturnValue(answer);

export async function submitDialog(fields: Record<string, string> = {}) {
  for (const [label, value] of Object.entries(fields)) {
    fireEvent.change(within(dialog()).getByLabelText(label), { target: { value } });
  }
  await act(async () => {
    fireEvent.submit(dialog().querySelector("form")!);
  });
}

export async function createSubject(title: string) {
  fireEvent.click(screen.getByRole("button", { name: "Nova disciplina" }));
  await submitDialog({ "Nome da disciplina": title });
}

// jsdom has no <dialog> methods; the shell's dialog calls them.
HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
  this.open = true;
};
HTMLDialogElement.prototype.close ??= function (this: HTMLDialogElement) {
  this.open = false;
};
