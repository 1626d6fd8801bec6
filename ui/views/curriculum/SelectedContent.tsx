import { ArrowUpRight } from "lucide-react";
import type { CurriculumNode, Progress } from "../../../model";

interface SelectedContentProps {
  node: CurriculumNode;
  progress: Progress;
  onPlanTask: () => void;
  onCreateNote: () => void;
}

/** The detail of the content chosen in the tree, with its two ways onward. */
export function SelectedContent({
  node,
  progress,
  onPlanTask,
  onCreateNote,
}: SelectedContentProps) {
  return (
    <section className="panel selected-content" aria-labelledby="selected-content-title">
      <p className="eyebrow">CONTEÚDO SELECIONADO</p>
      <h3 id="selected-content-title">{node.title}</h3>
      <p className="selected-content-line">
        {progress.completed} de {progress.total} etapas concluídas nesta parte do currículo.
      </p>
      <div className="selected-content-actions">
        <button type="button" className="button small" onClick={onPlanTask}>
          Planejar tarefa
          <ArrowUpRight aria-hidden="true" />
        </button>
        <button type="button" className="button small" onClick={onCreateNote}>
          Criar nota
          <ArrowUpRight aria-hidden="true" />
        </button>
      </div>
    </section>
  );
}
