import type { ReactNode } from "react";
import type { Task, TaskStatus } from "../../../../model";
import { DueText, MilestoneFlag, PriorityBadge } from "../TaskMarks";

interface CardFaceProps {
  task: Task;
  /** The status of the column the card stands in, which a preview may have changed. */
  status: TaskStatus;
  subjectTitle: string;
  today: string;
  /** The handle and the edit button of a real card; the floating copy shows only an icon. */
  tools: ReactNode;
  /** The title as a button on a real card, as text on the floating copy. */
  title: ReactNode;
  footerAction?: ReactNode;
}

/** What a card shows, shared by the card on the board and its floating copy. */
export function CardFace({
  task,
  status,
  subjectTitle,
  today,
  tools,
  title,
  footerAction,
}: CardFaceProps) {
  return (
    <>
      <div className="board-card-top">
        <PriorityBadge priority={task.priority} />
        <span className="board-card-tools">{tools}</span>
      </div>
      <div className="board-card-title">
        {task.kind === "milestone" && <MilestoneFlag />}
        {title}
      </div>
      {task.description !== "" && <p className="board-card-description">{task.description}</p>}
      <p className="board-card-meta">
        <span>{subjectTitle}</span>
        {task.tags.map((tag) => (
          <span key={tag} className="task-tag">
            #{tag}
          </span>
        ))}
      </p>
      <div className="board-card-footer">
        <DueText dueDate={task.dueDate} status={status} today={today} />
        {footerAction}
      </div>
    </>
  );
}
