import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";

/** Shows the view's heading until its content is built. */
export function DashboardView(_props: ViewProps) {
  return (
    <div className="dashboard-view">
      <PageHeading title="Visão geral" description="Agenda, disciplinas e atividade de estudo." />
    </div>
  );
}
