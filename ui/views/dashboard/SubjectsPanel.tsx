import { ArrowRight, Plus } from "lucide-react";
import { EmptyState } from "../../shell/EmptyState";
import type { Navigate } from "../../shell/navigation";
import type { SubjectRow } from "./studyFigures";

interface SubjectsPanelProps {
  rows: readonly SubjectRow[];
  navigate: Navigate;
}

export function SubjectsPanel({ rows, navigate }: SubjectsPanelProps) {
  const createSubject = () => navigate("curriculum", { create: "subject" });
  return (
    <section className="panel dashboard-panel" aria-labelledby="subjects-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="subjects-panel-title">
          Disciplinas
        </h2>
        <button
          type="button"
          className="icon-button"
          aria-label="Adicionar disciplina"
          onClick={createSubject}
        >
          <Plus aria-hidden="true" />
        </button>
      </header>
      {rows.length === 0 ? (
        <EmptyState
          title="Nenhuma disciplina cadastrada"
          text="Adicione disciplinas para organizar os conteúdos de estudo."
          action={
            <button type="button" className="button primary" onClick={createSubject}>
              Criar disciplina
            </button>
          }
        />
      ) : (
        <ul className="subject-list">
          {rows.map(({ subject, progress }) => (
            <li key={subject.id}>
              <button
                type="button"
                className="subject-row"
                onClick={() => navigate("curriculum", { subjectId: subject.id })}
              >
                <span className="subject-badge" data-color={subject.color} aria-hidden="true">
                  {Array.from(subject.title).slice(0, 2).join("").toUpperCase()}
                </span>
                <span className="subject-figures">
                  <span className="subject-title">{subject.title}</span>
                  <span className="subject-count">
                    {progress.completed} de {progress.total} conteúdos concluídos
                  </span>
                  <span className="subject-progress">
                    <span className="progress">
                      <span className="progress-fill" style={{ width: `${progress.percent}%` }} />
                    </span>
                    <span className="tabular">{progress.percent}%</span>
                  </span>
                </span>
                <ArrowRight className="row-arrow" aria-hidden="true" />
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
