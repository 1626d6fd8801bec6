import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";

/** Shows the view's heading until its content is built. */
export function CurriculumView(_props: ViewProps) {
  return (
    <div className="curriculum-view">
      <PageHeading title="Currículo" description="Disciplinas, tópicos e progresso." />
    </div>
  );
}
