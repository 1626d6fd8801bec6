import type { ViewProps } from "../../shell/navigation";

export function ImportView(_props: ViewProps) {
  return (
    <div className="import-view">
      <header className="page-heading">
        <div>
          <h1>Importar dados</h1>
        </div>
      </header>
    </div>
  );
}
