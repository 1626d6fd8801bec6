import type { ViewProps } from "../../shell/navigation";

export function DashboardView(_props: ViewProps) {
  return (
    <div className="dashboard-view">
      <header className="page-heading">
        <div>
          <h1>Visão geral</h1>
        </div>
      </header>
    </div>
  );
}
