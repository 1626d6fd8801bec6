import { lazy, Suspense } from "react";
import { DashboardView } from "../views/dashboard";
import type { Navigate, NavigationTarget, ViewId } from "./navigation";
import type { TimerRuntime } from "./timerRuntime";

// The overview is the first page and comes with the bundle; every other view is its own chunk,
// fetched the first time the learner opens it, so start-up parses only what it shows.
const CurriculumView = lazy(() =>
  import("../views/curriculum").then((module) => ({ default: module.CurriculumView })),
);
const TasksView = lazy(() =>
  import("../views/tasks").then((module) => ({ default: module.TasksView })),
);
const ResourcesView = lazy(() =>
  import("../views/resources").then((module) => ({ default: module.ResourcesView })),
);
const FocusView = lazy(() =>
  import("../views/focus").then((module) => ({ default: module.FocusView })),
);
const ImportView = lazy(() =>
  import("../views/import").then((module) => ({ default: module.ImportView })),
);
const DataView = lazy(() =>
  import("../views/data").then((module) => ({ default: module.DataView })),
);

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
