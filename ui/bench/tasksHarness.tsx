// A page-side harness for the tasks benchmark: mounts the real tasks view (with the app's style)
// over a given workspace, or a bare React list as the baseline, and times one input to the next
// painted frame.
import { useState } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import type { Workspace } from "../../model";
import { StudyContext } from "../../session";
import { TasksView } from "../views/tasks";
import "../style/index.css";
import { studyValue } from "../testing/studyValue";

declare global {
  interface Window {
    __TASKS_BENCH__: {
      mountView(workspace: Workspace): void;
      mountBaseline(before: string[], after: string[]): void;
      nextPaint(start: number): Promise<number>;
    };
  }
}

let root: Root | null = null;

function remount(node: React.ReactNode) {
  root?.unmount();
  document.body.innerHTML = '<div id="root"></div>';
  root = createRoot(document.getElementById("root")!);
  flushSync(() => root!.render(node));
}

/**
 * The baseline: titles in a plain list, switched by the same inputs the view gets: typing
 * shows `after` (an empty field `before`), an arrow key swaps the first two titles.
 */
function BareList({ before, after }: { before: string[]; after: string[] }) {
  const [titles, update] = useState(before);
  return (
    <>
      <input
        aria-label="Buscar"
        onChange={(event) => update(event.target.value === "" ? before : after)}
        onKeyDown={(event) => {
          if (event.key.startsWith("Arrow"))
            update((shown) => [shown[1], shown[0], ...shown.slice(2)]);
        }}
      />
      <ul>
        {titles.map((title, index) => (
          <li key={index}>{title}</li>
        ))}
      </ul>
    </>
  );
}

window.__TASKS_BENCH__ = {
  mountView(workspace) {
    const value = studyValue({
      data: workspace,
      dispatch: async () => true,
    });
    remount(
      <StudyContext.Provider value={value}>
        <main>
          <TasksView navigate={() => {}} target={undefined} />
        </main>
      </StudyContext.Provider>,
    );
  },
  mountBaseline(before, after) {
    remount(<BareList before={before} after={after} />);
  },
  // Resolves after the frame that follows `start` has been painted: a task queued from the
  // frame's callback runs once that frame is on screen.
  nextPaint(start) {
    return new Promise((resolve) => {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve(performance.now() - start);
        channel.port2.postMessage(null);
      });
    });
  },
};
