// A page-side harness for the curriculum benchmark: shows the curriculum view (or, for the
// baseline, a bare list of titles) over a document the driver replaces, and times each
// replacement up to the next painted frame.
import { useLayoutEffect, useState } from "react";
import { createRoot } from "react-dom/client";
import { applyAction, type Workspace } from "../../model";
import { StudyContext, type StudyValue } from "../../session";
import "../style/index.css";
import { CurriculumView } from "../views/curriculum";
import { BareTitleList, type VisibleCounts } from "./BareTitleList";

export interface CurriculumBench {
  /** Mounts the view, or the baseline list of `counts` titles, over the workspace text. */
  mount(text: string, counts: VisibleCounts | null): Promise<void>;
  /** How many subjects and tree rows the view has rendered. */
  renderedCounts(): VisibleCounts;
  /**
   * Ticks one of the first subject's first subtopics (flipping it), hands the view the document
   * the model gives, and returns the milliseconds from then until the next frame was painted.
   */
  tick(round: number): Promise<number>;
}

declare global {
  interface Window {
    __CURRICULUM_BENCH__?: CurriculumBench;
  }
}

let setDocument: (workspace: Workspace) => void = () => {};
let current: Workspace | null = null;
let onCommit: (() => void) | null = null;

function afterNextPaint(): Promise<void> {
  // A task posted from an animation frame callback runs once that frame has been painted.
  return new Promise((resolve) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    }),
  );
}

// Like the study provider's, these functions keep their identity from one document to the next.
const STUDY: Omit<StudyValue, "data"> = {
  hydrated: true,
  error: null,
  concurrencySupported: true,
  storageKind: "browser",
  dispatch: async () => true,
  restoreWorkspace: async () => true,
};
const navigate = () => {};

function Host({ initial, counts }: { initial: Workspace; counts: VisibleCounts | null }) {
  const [data, setData] = useState(initial);
  useLayoutEffect(() => {
    setDocument = setData;
  }, []);
  useLayoutEffect(() => {
    onCommit?.();
    onCommit = null;
  }, [data]);
  const study: StudyValue = { ...STUDY, data };
  return (
    <main className="main-region">
      {counts === null ? (
        <StudyContext.Provider value={study}>
          <CurriculumView navigate={navigate} target={undefined} />
        </StudyContext.Provider>
      ) : (
        <BareTitleList workspace={data} counts={counts} />
      )}
    </main>
  );
}

window.__CURRICULUM_BENCH__ = {
  async mount(text, counts) {
    const workspace = JSON.parse(text) as Workspace;
    current = workspace;
    document.documentElement.dataset.theme = "light";
    const container = document.createElement("div");
    document.body.append(container);
    createRoot(container).render(<Host initial={workspace} counts={counts} />);
    for (let frame = 0; frame < 10; frame += 1) await afterNextPaint();
  },
  renderedCounts() {
    return {
      subjects: document.querySelectorAll(".subject-item").length,
      rows: document.querySelectorAll(".tree-row").length,
    };
  },
  async tick(round) {
    const workspace = current!;
    const shown = workspace.subjects[0].id;
    const subtopics = workspace.nodes
      .filter((node) => node.subjectId === shown && node.parentId !== null)
      .slice(0, 12);
    const node = subtopics[round % subtopics.length];
    const next = applyAction(workspace, {
      type: "node.toggle",
      id: node.id,
      completed: !node.completed,
    });
    current = next;
    const committed = new Promise<void>((resolve) => (onCommit = resolve));
    const started = performance.now();
    setDocument(next);
    await committed;
    await afterNextPaint();
    return performance.now() - started;
  },
};
