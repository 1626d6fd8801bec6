import { memo } from "react";
import { Check, Pencil, Trash2 } from "lucide-react";
import type { Task, TaskStatus } from "../../../model";
import { StatusSelect } from "./StatusSelect";
import { DueText, MilestoneFlag, PriorityBadge } from "./TaskMarks";

export interface TaskRowActions {
  onEdit: (task: Task) => void;
  onDelete: (task: Task) => void;
  onStatus: (task: Task, status: TaskStatus) => void;
}

interface TaskRowProps extends TaskRowActions {
  task: Task;
  subjectTitle: string;
  today: string;
  /** The row's place in the whole list, from 0. */
  index: number;
  measureRef: (element: HTMLElement | null) => void;
}

/** One task of the list: check button, title, priority, due label, status and actions. */
export const TaskRow = memo(function TaskRow({
  task,
  subjectTitle,
  today,
  index,
  measureRef,
  onEdit,
  onDelete,
  onStatus,
}: TaskRowProps) {
  const done = task.status === "done";
  return (
    <div
      role="row"
      ref={measureRef}
      data-index={index}
      aria-rowindex={index + 2}
      className={done ? "task-row done" : "task-row"}
    >
      <div role="cell" className="task-main">
        <button
          type="button"
          className={done ? "task-check done" : "task-check"}
          aria-label={`${done ? "Reabrir" : "Concluir"} ${task.title}`}
          onClick={() => onStatus(task, done ? "todo" : "done")}
        >
          {done && <Check aria-hidden="true" />}
        </button>
        <div className="task-text">
          <button type="button" className="task-title" onClick={() => onEdit(task)}>
            {task.kind === "milestone" && <MilestoneFlag />}
            <span>{task.title}</span>
          </button>
          <p className="task-meta">
            <span>{subjectTitle}</span>
            {task.tags.slice(0, 3).map((tag) => (
              <span key={tag} className="task-tag">
                #{tag}
              </span>
            ))}
          </p>
        </div>
      </div>
      <div role="cell" className="task-priority">
        <PriorityBadge priority={task.priority} />
      </div>
      <div role="cell" className="task-due">
        <DueText dueDate={task.dueDate} status={task.status} today={today} />
      </div>
      <div role="cell" className="task-status">
        <StatusSelect
          title={task.title}
          status={task.status}
          onChange={(status) => onStatus(task, status)}
        />
      </div>
      <div role="cell" className="task-row-actions">
        <button
          type="button"
          className="icon-button"
          aria-label={`Editar tarefa ${task.title}`}
          onClick={() => onEdit(task)}
        >
          <Pencil aria-hidden="true" />
        </button>
        <button
          type="button"
          className="icon-button danger"
          aria-label={`Excluir tarefa ${task.title}`}
          onClick={() => onDelete(task)}
        >
          <Trash2 aria-hidden="true" />
        </button>
      </div>
    </div>
  );
});
