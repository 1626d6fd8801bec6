import { Plus } from "lucide-react";
import { EmptyState } from "../../shell/EmptyState";
import type { Navigate } from "../../shell/navigation";
import type { SubjectRow } from "./studyFigures";
import { SubjectList } from "./SubjectList";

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
        <SubjectList rows={rows} navigate={navigate} />
      )}
    </section>
  );
}
