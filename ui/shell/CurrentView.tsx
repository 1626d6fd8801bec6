import { Suspense } from "react";
import { DashboardView } from "../views/dashboard";
import { lazyView } from "./lazyView";
import type { Navigate, NavigationTarget, ViewId } from "./navigation";
import type { TimerRuntime } from "./timerRuntime";

// The overview is the first page and comes with the bundle; every other view is its own chunk,
// fetched the first time the learner opens it, so start-up parses only what it shows.
const CurriculumView = lazyView(() =>
  import("../views/curriculum").then((module) => module.CurriculumView),
);
const TasksView = lazyView(() => import("../views/tasks").then((module) => module.TasksView));
const ResourcesView = lazyView(() =>
  import("../views/resources").then((module) => module.ResourcesView),
);
const FocusView = lazyView(() => import("../views/focus").then((module) => module.FocusView));
const ImportView = lazyView(() => import("../views/import").then((module) => module.ImportView));
const DataView = lazyView(() => import("../views/data").then((module) => module.DataView));

interface CurrentViewProps {
  view: ViewId;
  target: NavigationTarget | undefined;
  navigate: Navigate;
  runtime: TimerRuntime;
}

function ViewFor({ view, target, navigate, runtime }: CurrentViewProps) {
  switch (view) {
    case "dashboard":
      return <DashboardView navigate={navigate} target={target} />;
    case "curriculum":
      return <CurriculumView navigate={navigate} target={target} />;
    case "tasks":
      return <TasksView navigate={navigate} target={target} />;
    case "resources":
      return <ResourcesView navigate={navigate} target={target} />;
    case "focus":
      return <FocusView runtime={runtime} />;
    case "import":
      return <ImportView navigate={navigate} target={target} />;
    case "data":
      return <DataView />;
  }
}

/** Only the current view exists: switching views discards the others' local state. */
export function CurrentView(props: CurrentViewProps) {
  return (
    // A chunk comes from memory or the page's own origin in a few milliseconds: no loading
    // message, which would only flash. One boundary per view, so the view being left is removed
    // at once rather than kept hidden while the next one loads.
    <Suspense key={props.view} fallback={null}>
      <ViewFor {...props} />
    </Suspense>
  );
}
