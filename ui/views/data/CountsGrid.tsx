import type { Workspace } from "../../../model";

/** The five figures of a workspace: the current one, or a backup awaiting restore. */
export function CountsGrid({ workspace }: { workspace: Workspace }) {
  const figures = [
    { label: "Disciplinas", count: workspace.subjects.length },
    { label: "Conteúdos", count: workspace.nodes.length },
    { label: "Tarefas e marcos", count: workspace.tasks.length },
    { label: "Materiais", count: workspace.resources.length },
    { label: "Sessões", count: workspace.sessions.length },
  ];
  return (
    <dl className="counts-grid">
      {figures.map(({ label, count }) => (
        <div key={label}>
          <dt>{label}</dt>
          <dd>{count}</dd>
        </div>
      ))}
    </dl>
  );
}
