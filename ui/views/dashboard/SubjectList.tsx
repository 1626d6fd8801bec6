import { useVirtualizer } from "@tanstack/react-virtual";
import { ArrowRight } from "lucide-react";
import { useRef } from "react";
import type { Navigate } from "../../shell/navigation";
import type { SubjectRow } from "./studyFigures";

/** The height the list may take before it scrolls; matches `.subject-scroll` in the sheet. */
const LIST_HEIGHT = 430;
const ROW_HEIGHT = 86;

interface SubjectListProps {
  rows: readonly SubjectRow[];
  navigate: Navigate;
}

/**
 * Every subject, in document order. Only the rows in view (and a few around them) are in the
 * page, so a workspace with hundreds of subjects opens as quickly as one with a handful.
 */
export function SubjectList({ rows, navigate }: SubjectListProps) {
  const scroller = useRef<HTMLDivElement>(null);
  // The app is not built with the React compiler, and this component re-renders as it scrolls.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 3,
    initialRect: { width: 0, height: LIST_HEIGHT },
    useFlushSync: false,
  });

  return (
    <div className="subject-scroll" ref={scroller}>
      <ul className="subject-list" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => {
          const { subject, progress } = rows[item.index];
          return (
            <li
              key={subject.id}
              ref={virtualizer.measureElement}
              data-index={item.index}
              aria-setsize={rows.length}
              aria-posinset={item.index + 1}
              style={{ transform: `translateY(${item.start}px)` }}
            >
              <button
                type="button"
                className="subject-row"
                onClick={() => navigate("curriculum", { subjectId: subject.id })}
              >
                <span className="subject-badge" data-color={subject.color} aria-hidden="true">
                  {Array.from(subject.title).slice(0, 2).join("").toUpperCase()}
                </span>
                <span className="subject-figures">
                  <span className="subject-title">{subject.title}</span>
                  <span className="subject-count">
                    {progress.completed} de {progress.total} conteúdos concluídos
                  </span>
                  <span className="subject-progress">
                    <span className="progress">
                      <span className="progress-fill" style={{ width: `${progress.percent}%` }} />
                    </span>
                    <span className="tabular">{progress.percent}%</span>
                  </span>
                </span>
                <ArrowRight className="row-arrow" aria-hidden="true" />
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
