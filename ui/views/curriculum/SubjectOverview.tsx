import { Pencil, Trash2 } from "lucide-react";
import type { Progress, Subject } from "../../../model";
import { PROGRESS_STATUS_LABELS, progressStatus } from "./curriculumTexts";

interface SubjectOverviewProps {
  subject: Subject;
  progress: Progress;
  onEdit: () => void;
  onDelete: () => void;
}

/** The shown subject's title, description and progress summary. */
export function SubjectOverview({ subject, progress, onEdit, onDelete }: SubjectOverviewProps) {
  const status = progressStatus(progress);
  return (
    <section className="panel subject-overview" aria-labelledby="subject-overview-title">
      <div className="subject-overview-head">
        <div className="subject-overview-text">
          <h2 id="subject-overview-title">{subject.title}</h2>
          <p className="subject-description">
            {subject.description === ""
              ? "Organize os conteúdos desta disciplina no seu ritmo."
              : subject.description}
          </p>
        </div>
        <div className="panel-actions">
          <button
            type="button"
            className="icon-button"
            aria-label="Editar disciplina"
            title="Editar disciplina"
            onClick={onEdit}
          >
            <Pencil aria-hidden="true" />
          </button>
          <button
            type="button"
            className="icon-button danger"
            aria-label="Excluir disciplina"
            title="Excluir disciplina"
            onClick={onDelete}
          >
            <Trash2 aria-hidden="true" />
          </button>
        </div>
      </div>
      <div className="progress-summary">
        <div className="progress-summary-figures">
          <p className="subject-percent">
            {progress.percent}
            <span className="subject-percent-sign">%</span>
          </p>
          <p className="progress-summary-line">
            {progress.completed} de {progress.total} conteúdos concluídos
          </p>
          <span className={`badge status-${status}`}>{PROGRESS_STATUS_LABELS[status]}</span>
        </div>
        <div
          className="progress"
          role="progressbar"
          aria-label={`Progresso de ${subject.title}`}
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={progress.percent}
        >
          <div className="progress-fill" style={{ width: `${progress.percent}%` }} />
        </div>
      </div>
    </section>
  );
}
