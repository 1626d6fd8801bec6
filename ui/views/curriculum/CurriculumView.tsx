import type { ViewProps } from "../../shell/navigation";

export function CurriculumView(_props: ViewProps) {
  return (
    <div className="curriculum-view">
      <header className="page-heading">
        <div>
          <h1>Currículo</h1>
        </div>
      </header>
    </div>
  );
}
