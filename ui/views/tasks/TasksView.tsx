import type { ViewProps } from "../../shell/navigation";

export function TasksView(_props: ViewProps) {
  return (
    <div className="tasks-view">
      <header className="page-heading">
        <div>
          <h1>Tarefas e marcos</h1>
        </div>
      </header>
    </div>
  );
}
