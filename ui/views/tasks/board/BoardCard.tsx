import { memo, useCallback } from "react";
import type { DraggableAttributes, DraggableSyntheticListeners } from "@dnd-kit/core";
import {
  defaultAnimateLayoutChanges,
  useSortable,
  type AnimateLayoutChanges,
} from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { Move, Pencil, Trash2 } from "lucide-react";
import type { Task, TaskStatus } from "../../../../model";
import { StatusSelect } from "../StatusSelect";
import { CardFace } from "./CardFace";

// Every card slides to its new place, not only the one that was dragged.
const animateLayoutChanges: AnimateLayoutChanges = (args) =>
  defaultAnimateLayoutChanges({ ...args, wasDragging: true });

export interface BoardCardActions {
  onEdit: (task: Task) => void;
  onDelete: (task: Task) => void;
  onStatus: (task: Task, status: TaskStatus) => void;
}

interface CardContentProps extends BoardCardActions {
  task: Task;
  status: TaskStatus;
  subjectTitle: string;
  today: string;
  busy: boolean;
}

interface BoardCardProps extends CardContentProps {
  index: number;
  /** How many cards the column holds, drawn or not. */
  setSize: number;
  measureRef: (element: HTMLElement | null) => void;
}

/**
 * One card: only its handle starts a drag, the rest stays clickable. The sortable hook re-renders
 * the card on every step of any drag; what the card shows is a separate memoised part, so a step
 * costs the card its place and transform, not its whole content.
 */
export const BoardCard = memo(function BoardCard(props: BoardCardProps) {
  const { task, busy, index, measureRef } = props;
  const sortable = useSortable({
    id: task.id,
    disabled: busy,
    animateLayoutChanges,
    transition: { duration: 150, easing: "ease" },
    attributes: { roleDescription: "tarefa arrastável" },
  });
  const { setNodeRef, setActivatorNodeRef, listeners, attributes, isDragging } = sortable;
  // A new callback on each rendering would have the windowing measure the card every time.
  const setRefs = useCallback(
    (element: HTMLLIElement | null) => {
      setNodeRef(element);
      measureRef(element);
    },
    [setNodeRef, measureRef],
  );

  return (
    <li
      ref={setRefs}
      data-index={index}
      // A long column draws only the cards near the screen: the list still tells its full size.
      aria-setsize={props.setSize}
      aria-posinset={index + 1}
      className={isDragging ? "board-card placeholder" : "board-card"}
      style={{
        transform: CSS.Translate.toString(sortable.transform),
        transition: sortable.transition,
      }}
    >
      <CardContent
        task={task}
        status={props.status}
        subjectTitle={props.subjectTitle}
        today={props.today}
        busy={busy}
        handleRef={setActivatorNodeRef}
        attributes={attributes}
        listeners={listeners}
        onEdit={props.onEdit}
        onDelete={props.onDelete}
        onStatus={props.onStatus}
      />
    </li>
  );
});

interface HandleProps {
  handleRef: (element: HTMLElement | null) => void;
  attributes: DraggableAttributes;
  listeners: DraggableSyntheticListeners;
}

const CardContent = memo(function CardContent(props: CardContentProps & HandleProps) {
  const { task, status, busy, onEdit, onDelete, onStatus } = props;
  return (
    <>
      <CardFace
        task={task}
        status={status}
        subjectTitle={props.subjectTitle}
        today={props.today}
        tools={
          <>
            <button
              type="button"
              className="board-handle"
              ref={props.handleRef}
              {...props.attributes}
              {...props.listeners}
              disabled={busy}
              aria-label={`Arrastar tarefa ${task.title}`}
              title="Arraste para mover ou ordenar"
              data-handle-for={task.id}
            >
              <Move aria-hidden="true" />
            </button>
            <button
              type="button"
              className="icon-button"
              disabled={busy}
              aria-label={`Editar tarefa ${task.title}`}
              onClick={() => onEdit(task)}
            >
              <Pencil aria-hidden="true" />
            </button>
          </>
        }
        title={
          <button type="button" className="task-title" disabled={busy} onClick={() => onEdit(task)}>
            {task.title}
          </button>
        }
        footerAction={
          <button
            type="button"
            className="icon-button danger"
            disabled={busy}
            aria-label={`Excluir tarefa ${task.title}`}
            onClick={() => onDelete(task)}
          >
            <Trash2 aria-hidden="true" />
          </button>
        }
      />
      <StatusSelect
        title={task.title}
        status={status}
        disabled={busy}
        onChange={(next) => onStatus(task, next)}
      />
    </>
  );
});
