// A page-side harness for the dashboard benchmark: opens the dashboard on a document handed in
// by the driver, or React's bare list of the same titles, and times each to its painted frame.
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { parseWorkspace, type Workspace } from "../../model";
import { StudyContext, type StudyValue } from "../../session";
import "../style/index.css";
import { DashboardView } from "../views/dashboard";

declare global {
  interface Window {
    __IVRA_DASHBOARD_BENCH__?: DashboardBench;
  }
}

export interface DashboardBench {
  load(text: string): string | null;
  openDashboard(): Promise<number>;
  bareList(): Promise<number>;
  visibleTitles(): number;
}

let workspace: Workspace | null = null;
let titles: string[] = [];

/** Resolves after the frame that follows the render has been painted. */
function paintedFrame(): Promise<void> {
  return new Promise((resolve) => {
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  });
}

async function timeMount(content: React.ReactNode, keep?: (host: HTMLElement) => void) {
  const host = document.createElement("div");
  host.className = "main-region";
  document.body.append(host);
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() => root.render(content));
  await paintedFrame();
  const elapsed = performance.now() - start;
  keep?.(host);
  root.unmount();
  host.remove();
  return elapsed;
}

function studyValue(data: Workspace): StudyValue {
  return {
    data,
    hydrated: true,
    error: null,
    concurrencySupported: true,
    storageKind: "browser",
    dispatch: async () => true,
    restoreWorkspace: async () => true,
  };
}

window.__IVRA_DASHBOARD_BENCH__ = {
  load(text) {
    workspace = parseWorkspace(JSON.parse(text));
    return workspace === null ? "invalid workspace" : null;
  },
  // Each opening is a fresh mount over a fresh copy of the lists, as after loading a document.
  openDashboard() {
    const data = {
      ...workspace!,
      tasks: [...workspace!.tasks],
      sessions: [...workspace!.sessions],
    };
    return timeMount(
      <StudyContext.Provider value={studyValue(data)}>
        <DashboardView navigate={() => {}} target={undefined} />
      </StudyContext.Provider>,
      (host) => {
        titles = [...host.querySelectorAll(".agenda-title, .subject-title, .material-title")].map(
          (element) => element.textContent ?? "",
        );
      },
    );
  },
  bareList() {
    return timeMount(
      <ul>
        {titles.map((title, index) => (
          <li key={index}>{title}</li>
        ))}
      </ul>,
    );
  },
  visibleTitles: () => titles.length,
};
