import { Flag } from "lucide-react";
import { PRIORITY_LABELS, type TaskPriority, type TaskStatus } from "../../../model";
import { dueLabelOf } from "./dueLabel";

export function PriorityBadge({ priority }: { priority: TaskPriority }) {
  return <span className={`priority priority-${priority}`}>{PRIORITY_LABELS[priority]}</span>;
}

interface DueTextProps {
  dueDate: string | null;
  status: TaskStatus;
  today: string;
}

export function DueText({ dueDate, status, today }: DueTextProps) {
  const { text, tone } = dueLabelOf(dueDate, status, today);
  return <span className={`due-label ${tone}`}>{text}</span>;
}

export function MilestoneFlag() {
  return <Flag className="milestone-flag" role="img" aria-label="Marco" />;
}
