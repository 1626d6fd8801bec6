import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";

/** Shows the view's heading until its content is built. */
export function TasksView(_props: ViewProps) {
  return (
    <div className="tasks-view">
      <PageHeading
        title="Tarefas e marcos"
        description="Prazos, prioridades e andamento das tarefas."
      />
    </div>
  );
}
