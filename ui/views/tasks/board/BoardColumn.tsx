import { useCallback } from "react";
import { useDroppable } from "@dnd-kit/core";
import { SortableContext } from "@dnd-kit/sortable";
import { STATUS_LABELS, type Task, type TaskStatus } from "../../../../model";
import { useWindowRows } from "../../../shell/useWindowRows";
import { BoardCard, type BoardCardActions } from "./BoardCard";
import { columnId } from "./boardLayout";

// The preview itself puts the cards in order, so the sortable list moves nothing on its own.
const keepInPlace = () => null;

interface BoardColumnProps extends BoardCardActions {
  status: TaskStatus;
  ids: readonly string[];
  tasksById: ReadonlyMap<string, Task>;
  subjectTitles: ReadonlyMap<string, string>;
  today: string;
  highlighted: boolean;
  busy: boolean;
  activeId: string | null;
}

/** One status column: a drop target holding its cards, rendered near the screen only. */
export function BoardColumn({
  status,
  ids,
  tasksById,
  subjectTitles,
  today,
  highlighted,
  busy,
  activeId,
  ...actions
}: BoardColumnProps) {
  const { setNodeRef } = useDroppable({ id: columnId(status) });
  const label = STATUS_LABELS[status];
  const { listRef, rows, paddingTop, paddingBottom, measure } = useWindowRows<HTMLOListElement>({
    count: ids.length,
    keyOf: useCallback((index: number) => ids[index], [ids]),
    estimateSize: 150,
    keep: activeId === null ? -1 : ids.indexOf(activeId),
  });

  return (
    <section
      ref={setNodeRef}
      className={highlighted ? "board-column drop-target" : "board-column"}
      aria-label={`Coluna ${label}`}
      data-column={status}
    >
      <h2 className="board-column-heading">
        <span className={`status-marker status-${status}`} aria-hidden="true" />
        {label} <span className="count-label">{ids.length}</span>
      </h2>
      {ids.length === 0 && <p className="board-column-empty">Arraste uma tarefa para cá.</p>}
      <SortableContext id={status} items={ids as string[]} strategy={keepInPlace}>
        <ol className="board-cards" ref={listRef} style={{ paddingTop, paddingBottom }}>
          {rows.map((row) => {
            const task = tasksById.get(ids[row.index]);
            if (task === undefined) return null;
            return (
              <BoardCard
                key={row.key}
                task={task}
                status={status}
                index={row.index}
                setSize={ids.length}
                measureRef={measure}
                subjectTitle={
                  task.subjectId === null
                    ? "Sem disciplina"
                    : (subjectTitles.get(task.subjectId) ?? "Sem disciplina")
                }
                today={today}
                busy={busy}
                {...actions}
              />
            );
          })}
        </ol>
      </SortableContext>
    </section>
  );
}
