import type { ViewProps } from "../../shell/navigation";

export function ResourcesView(_props: ViewProps) {
  return (
    <div className="resources-view">
      <header className="page-heading">
        <div>
          <h1>Notas e recursos</h1>
        </div>
      </header>
    </div>
  );
}
