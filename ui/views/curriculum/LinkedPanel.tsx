import type { ReactNode } from "react";
import { ArrowUpRight, Plus } from "lucide-react";

export interface LinkedEntry {
  id: string;
  title: string;
  /** What stands at the right of the title: a badge or a kind label. */
  mark: ReactNode;
}

interface LinkedPanelProps {
  id: string;
  title: string;
  /** The full number of records, of which the panel lists the first few. */
  count: number;
  entries: readonly LinkedEntry[];
  createLabel: string;
  emptyText: string;
  openAllLabel: string;
  onCreate: () => void;
  onOpen: (id: string) => void;
  onOpenAll: () => void;
}

/** A short list of records of the subject kept in another view, with a way there. */
export function LinkedPanel(props: LinkedPanelProps) {
  const { id, title, count, entries, createLabel, emptyText, openAllLabel } = props;
  return (
    <section className="panel linked-panel" aria-labelledby={`${id}-title`}>
      <header className="panel-header">
        <h2 className="panel-title" id={`${id}-title`}>
          {title}
          <span className="count-label">{count}</span>
        </h2>
        <button
          type="button"
          className="icon-button"
          aria-label={createLabel}
          title={createLabel}
          onClick={props.onCreate}
        >
          <Plus aria-hidden="true" />
        </button>
      </header>
      {entries.length === 0 ? (
        <p className="linked-empty">{emptyText}</p>
      ) : (
        <ul className="linked-entries">
          {entries.map((entry) => (
            <li key={entry.id}>
              <button type="button" className="linked-entry" onClick={() => props.onOpen(entry.id)}>
                <span className="linked-entry-title">{entry.title}</span>
                {entry.mark}
              </button>
            </li>
          ))}
        </ul>
      )}
      <footer className="linked-footer">
        <button type="button" className="text-link" onClick={props.onOpenAll}>
          {openAllLabel}
          <ArrowUpRight aria-hidden="true" />
        </button>
      </footer>
    </section>
  );
}
