import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";

/** Shows the view's heading until its content is built. */
export function ImportView(_props: ViewProps) {
  return (
    <div className="import-view">
      <PageHeading
        title="Importar dados"
        description="Use um arquivo JSON ou cole o conteúdo para acrescentar dados ao seu workspace."
      />
    </div>
  );
}
