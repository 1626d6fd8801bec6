import { ChevronDown, ChevronRight, Pencil, Plus, Trash2 } from "lucide-react";
import { useLayoutEffect, useRef } from "react";
import type { CurriculumNode, Progress } from "../../../model";
import { isComplete, isMixed } from "./curriculumIndex";
import type { TreeHandlers } from "./treeHandlers";

interface TreeRowProps {
  node: CurriculumNode;
  depth: 0 | 1;
  progress: Progress;
  hasChildren: boolean;
  collapsed: boolean;
  selected: boolean;
  handlers: TreeHandlers;
}

function progressNote(progress: Progress, hasChildren: boolean): string {
  if (hasChildren) return `${progress.completed}/${progress.total}`;
  return isComplete(progress) ? "Concluído" : "Pendente";
}

/** One content of the tree: collapse toggle, check box, title, progress note and actions. */
export function TreeRow(props: TreeRowProps) {
  const { node, depth, progress, hasChildren, collapsed, selected, handlers } = props;
  const complete = isComplete(progress);
  const mixed = isMixed(progress);
  const checkRef = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    if (checkRef.current) checkRef.current.indeterminate = mixed;
  }, [mixed]);

  const classes = ["tree-row", depth === 1 ? "child" : "", selected ? "selected" : ""];
  return (
    <div className={classes.join(" ").trim()} style={{ paddingLeft: 14 + 24 * depth }}>
      {hasChildren ? (
        <button
          type="button"
          className="tree-toggle"
          aria-label={`${collapsed ? "Expandir" : "Recolher"} ${node.title}`}
          aria-expanded={!collapsed}
          onClick={() => handlers.toggleCollapsed(node.id)}
        >
          {collapsed ? <ChevronRight aria-hidden="true" /> : <ChevronDown aria-hidden="true" />}
        </button>
      ) : (
        <span className="tree-toggle-spacer" aria-hidden="true" />
      )}
      <input
        ref={checkRef}
        type="checkbox"
        aria-label={`Concluir ${node.title}`}
        checked={complete}
        onChange={(event) => {
          handlers.setCompleted(node.id, event.target.checked);
          // A click clears the mixed state; it comes back unless the change is stored (which
          // re-renders with the new progress), since a refused one leaves `mixed` as it was.
          event.currentTarget.indeterminate = mixed;
        }}
      />
      <button
        type="button"
        className={complete ? "tree-title complete" : "tree-title"}
        aria-current={selected ? "true" : undefined}
        onClick={() => handlers.select(node.id)}
      >
        {node.title}
      </button>
      <span className="tree-note">{progressNote(progress, hasChildren)}</span>
      <span className="tree-row-actions">
        {depth === 0 && (
          <button
            type="button"
            className="icon-button"
            aria-label={`Adicionar subtópico em ${node.title}`}
            onClick={() => handlers.addSubtopic(node)}
          >
            <Plus aria-hidden="true" />
          </button>
        )}
        <button
          type="button"
          className="icon-button"
          aria-label={`Editar ${node.title}`}
          onClick={() => handlers.edit(node)}
        >
          <Pencil aria-hidden="true" />
        </button>
        <button
          type="button"
          className="icon-button danger"
          aria-label={`Excluir ${node.title}`}
          onClick={() => handlers.remove(node)}
        >
          <Trash2 aria-hidden="true" />
        </button>
      </span>
    </div>
  );
}
