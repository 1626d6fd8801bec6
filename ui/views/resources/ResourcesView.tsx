import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";

/** Shows the view's heading until its content is built. */
export function ResourcesView(_props: ViewProps) {
  return (
    <div className="resources-view">
      <PageHeading
        title="Notas e recursos"
        description="Notas em Markdown e referências por disciplina."
      />
    </div>
  );
}
