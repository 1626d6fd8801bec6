import { ArrowRight, FileText, Link2, Plus } from "lucide-react";
import { formatShortDate, type Resource, type Subject } from "../../../model";
import type { Navigate } from "../../shell/navigation";

interface RecentMaterialsPanelProps {
  materials: readonly Resource[];
  subjectsById: ReadonlyMap<string, Subject>;
  navigate: Navigate;
}

export function RecentMaterialsPanel({
  materials,
  subjectsById,
  navigate,
}: RecentMaterialsPanelProps) {
  const createNote = () => navigate("resources", { create: "note" });
  return (
    <section className="panel dashboard-panel" aria-labelledby="materials-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="materials-panel-title">
          Materiais recentes
        </h2>
        <button type="button" className="icon-button" aria-label="Criar nota" onClick={createNote}>
          <Plus aria-hidden="true" />
        </button>
      </header>
      {materials.length === 0 ? (
        <div className="materials-empty">
          <p>Nenhum material cadastrado.</p>
          <button type="button" className="text-button" onClick={createNote}>
            Criar uma nota
            <ArrowRight aria-hidden="true" />
          </button>
        </div>
      ) : (
        <ul className="material-list">
          {materials.map((material) => {
            const subject =
              material.subjectId === null ? undefined : subjectsById.get(material.subjectId);
            const Icon = material.type === "note" ? FileText : Link2;
            return (
              <li key={material.id}>
                <button
                  type="button"
                  className="material-row"
                  onClick={() => navigate("resources", { resourceId: material.id })}
                >
                  <Icon className="material-icon" aria-hidden="true" />
                  <span className="material-text">
                    <span className="material-title">{material.title}</span>
                    <span className="material-meta">
                      {subject?.title ?? "Sem disciplina"} · {formatShortDate(material.updatedAt)}
                    </span>
                  </span>
                  <ArrowRight className="row-arrow" aria-hidden="true" />
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <footer className="panel-footer">
        <button type="button" className="text-button" onClick={() => navigate("resources")}>
          Todos os materiais
          <ArrowRight aria-hidden="true" />
        </button>
      </footer>
    </section>
  );
}
