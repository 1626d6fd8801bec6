import { formatDuration, type StudySession } from "../../../model";
import { recordedTotal } from "./studyFigures";

/** Everything recorded so far, in one figure. */
export function StudySummary({ sessions }: { sessions: readonly StudySession[] }) {
  return (
    <section className="panel study-summary" aria-label="Total registrado">
      <p className="eyebrow">Total registrado</p>
      <p className="summary-total tabular">{formatDuration(recordedTotal(sessions))}</p>
      <p className="summary-caption">de estudo registrado</p>
      <p className="summary-line">
        <span className="tabular">{sessions.length}</span> intervalos de foco
      </p>
      <p className="summary-zone">Fuso: São Paulo</p>
    </section>
  );
}
