// Test support: the resources view over a small in-memory study provider.
import { render } from "@testing-library/react";
import { useSyncExternalStore, type ReactNode } from "react";
import { vi } from "vitest";
import { applyAction, type Workspace, type WorkspaceAction } from "../../../model";
import { DRAFTS_KEY, type StorageKind, StudyContext, type StudyValue } from "../../../session";
import type { NavigationTarget } from "../../shell/navigation";
import { ResourcesView } from "./ResourcesView";

export const NOW = "2024-05-10T15:00:00.000Z";

/** What the fake provider does with a dispatch: store it, refuse it, or throw. */
export type Outcome = boolean | "throw";

/** jsdom has the dialog element but not its modal behaviour. */
export function emulateModalDialogs(): void {
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.setAttribute("open", "");
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.removeAttribute("open");
  };
}

/** A provider double that applies actions with the real model and publishes the result. */
export class FakeStudy {
  document: Workspace;
  error: string | null = null;
  /** The error the provider still reports after a stored action (storage not confirmed). */
  stickyError: string | null = null;
  respond: (action: WorkspaceAction) => Outcome | Promise<Outcome> = () => true;
  private version = 0;
  private readonly listeners = new Set<() => void>();
  private ids = 0;

  constructor(
    document: Workspace,
    readonly storageKind: StorageKind = "browser",
  ) {
    this.document = document;
  }

  readonly dispatch = vi.fn(async (action: WorkspaceAction): Promise<boolean> => {
    const outcome = await this.respond(action);
    if (outcome === "throw") throw new Error("falha inesperada");
    if (outcome) {
      this.document = applyAction(this.document, action, NOW, () => `novo-${++this.ids}`);
      this.error = this.stickyError;
    }
    this.publish();
    return outcome;
  });

  /** Another window changed the document, or the storage reported an error. */
  replace(document: Workspace, error: string | null = this.error): void {
    this.document = document;
    this.error = error;
    this.publish();
  }

  subscribe = (listener: () => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  snapshot = () => this.version;

  private publish() {
    this.version += 1;
    for (const listener of this.listeners) listener();
  }

  value(): StudyValue {
    return {
      data: this.document,
      hydrated: true,
      error: this.error,
      concurrencySupported: true,
      storageKind: this.storageKind,
      dispatch: this.dispatch,
      restoreWorkspace: async () => false,
    };
  }
}

function Provider({ study, children }: { study: FakeStudy; children: ReactNode }) {
  useSyncExternalStore(study.subscribe, study.snapshot);
  return <StudyContext.Provider value={study.value()}>{children}</StudyContext.Provider>;
}

export function renderResources(study: FakeStudy, target?: NavigationTarget) {
  const navigate = vi.fn();
  const view = (shown: boolean, next = target) => (
    <Provider study={study}>
      {shown ? <ResourcesView navigate={navigate} target={next} /> : <p>Outra tela</p>}
    </Provider>
  );
  const result = render(view(true));
  return {
    navigate,
    /** Switches to another view, which unmounts this one. */
    leave: () => result.rerender(view(false)),
    reopen: (next?: NavigationTarget) => result.rerender(view(true, next)),
    retarget: (next: NavigationTarget) => result.rerender(view(true, next)),
  };
}

export function draftArea(kind: StorageKind): Storage {
  return kind === "desktop" ? window.localStorage : window.sessionStorage;
}

export function storedDrafts(kind: StorageKind = "browser"): Record<string, unknown> {
  return JSON.parse(draftArea(kind).getItem(DRAFTS_KEY) ?? "{}") as Record<string, unknown>;
}
