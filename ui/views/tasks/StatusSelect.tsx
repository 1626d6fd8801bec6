import { STATUS_LABELS, TASK_STATUSES, type TaskStatus } from "../../../model";

interface StatusSelectProps {
  title: string;
  status: TaskStatus;
  disabled?: boolean;
  onChange: (status: TaskStatus) => void;
}

/** A task's status selector; choosing stores the new status at once. */
export function StatusSelect({ title, status, disabled, onChange }: StatusSelectProps) {
  return (
    <select
      className="status-select"
      aria-label={`Status de ${title}`}
      value={status}
      disabled={disabled}
      onChange={(event) => onChange(event.target.value as TaskStatus)}
    >
      {TASK_STATUSES.map((value) => (
        <option key={value} value={value}>
          {STATUS_LABELS[value]}
        </option>
      ))}
    </select>
  );
}
