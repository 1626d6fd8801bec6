import { useRef, type KeyboardEvent } from "react";
import type { ImportType } from "../../../model";
import { IMPORT_KINDS, tabForKey } from "./importKinds";

interface ImportTabsProps {
  kind: ImportType;
  disabled: boolean;
  onSelect: (kind: ImportType) => void;
}

/** The kind tabs; only the selected one is in the tab order, arrows move between them. */
export function ImportTabs({ kind, disabled, onSelect }: ImportTabsProps) {
  const listRef = useRef<HTMLDivElement>(null);

  function handleKeyDown(event: KeyboardEvent<HTMLButtonElement>) {
    const next = tabForKey(kind, event.key);
    if (next === null) return;
    event.preventDefault();
    onSelect(next);
    listRef.current?.querySelector<HTMLElement>(`#import-tab-${next}`)?.focus();
  }

  return (
    <div className="import-tabs" role="tablist" aria-label="Tipo de importação" ref={listRef}>
      {IMPORT_KINDS.map((entry) => {
        const selected = entry.kind === kind;
        return (
          <button
            key={entry.kind}
            type="button"
            role="tab"
            id={`import-tab-${entry.kind}`}
            className="import-tab"
            aria-selected={selected}
            aria-controls="import-panel"
            tabIndex={selected ? 0 : -1}
            disabled={disabled}
            onClick={() => onSelect(entry.kind)}
            onKeyDown={handleKeyDown}
          >
            {entry.title}
          </button>
        );
      })}
    </div>
  );
}
