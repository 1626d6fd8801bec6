import { CurriculumView } from "../views/curriculum";
import { DashboardView } from "../views/dashboard";
import { DataView } from "../views/data";
import { FocusView } from "../views/focus";
import { ImportView } from "../views/import";
import { ResourcesView } from "../views/resources";
import { TasksView } from "../views/tasks";
import type { Navigate, NavigationTarget, ViewId } from "./navigation";
import type { TimerRuntime } from "./timerRuntime";

interface CurrentViewProps {
  view: ViewId;
  target: NavigationTarget | undefined;
  navigate: Navigate;
  runtime: TimerRuntime;
}

/** Only the current view exists: switching views discards the others' local state. */
export function CurrentView({ view, target, navigate, runtime }: CurrentViewProps) {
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
