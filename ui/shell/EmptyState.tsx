import type { ReactNode } from "react";

interface EmptyStateProps {
  title: string;
  text: string;
  /** Optional single action, usually a button. */
  action?: ReactNode;
}

/** The block shown in place of an empty list, centred in its panel. */
export function EmptyState({ title, text, action }: EmptyStateProps) {
  return (
    <div className="empty-state">
      <h3>{title}</h3>
      <p>{text}</p>
      {action}
    </div>
  );
}
