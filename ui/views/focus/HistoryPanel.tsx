import { useCallback, useMemo, useState } from "react";
import type { StudySession, Subject } from "../../../model";
import { EmptyState } from "../../shell/EmptyState";
import { historyRow, historySessions, type HistoryFilter } from "./studyHistory";
import { useWindowRows } from "../../shell/useWindowRows";
import { DateInput } from "../../shell/DateInput";

interface HistoryPanelProps {
  sessions: readonly StudySession[];
  subjects: readonly Subject[];
}

/** The height of the rows not drawn; a row with no cell would take none. */
function SpacerRow({ height }: { height: number }) {
  if (height <= 0) return null;
  return (
    <tr className="history-spacer" aria-hidden="true">
      <td colSpan={4} style={{ height }} />
    </tr>
  );
}

/**
 * Recorded study sessions, newest first, filtered by subject and day. A long history (thousands
 * of sessions, and a new array at each of the running timer's checkpoints) is drawn near the
 * screen only, as the task list is.
 */
export function HistoryPanel({ sessions, subjects }: HistoryPanelProps) {
  const [filter, setFilter] = useState<HistoryFilter>({ subjectId: "", day: "" });
  const listed = useMemo(() => historySessions(sessions, filter), [sessions, filter]);
  const { listRef, rows, paddingTop, paddingBottom, measure } =
    useWindowRows<HTMLTableSectionElement>({
      count: listed.length,
      keyOf: useCallback((index: number) => listed[index].id, [listed]),
      estimateSize: 41,
    });

  return (
    <section className="panel history-panel" aria-labelledby="history-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="history-panel-title">
          Histórico de estudo
        </h2>
        <div className="history-filters">
          <select
            aria-label="Filtrar histórico por disciplina"
            value={filter.subjectId}
            onChange={(event) => setFilter({ ...filter, subjectId: event.target.value })}
          >
            <option value="">Todas as disciplinas</option>
            {subjects.map((subject) => (
              <option key={subject.id} value={subject.id}>
                {subject.title}
              </option>
            ))}
          </select>
          <DateInput
            aria-label="Filtrar histórico por data"
            value={filter.day}
            onChange={(event) => setFilter({ ...filter, day: event.target.value })}
          />
        </div>
      </header>
      {listed.length === 0 ? (
        <EmptyState
          title="Nenhum registro"
          text="Os intervalos de foco aparecerão neste histórico conforme você estudar."
        />
      ) : (
        <div className="table-scroll">
          <table className="data-table history-table" aria-rowcount={listed.length + 1}>
            <thead>
              <tr aria-rowindex={1}>
                <th scope="col">Disciplina</th>
                <th scope="col">Data</th>
                <th scope="col">Início</th>
                <th scope="col" className="numeric">
                  Tempo de foco
                </th>
              </tr>
            </thead>
            <tbody ref={listRef}>
              {/* Table sections take no padding: spacer rows stand for the rows not drawn. */}
              <SpacerRow height={paddingTop} />
              {rows.map(({ index, key }) => {
                const row = historyRow(listed[index], filter);
                return (
                  <tr key={key} ref={measure} data-index={index} aria-rowindex={index + 2}>
                    <td>
                      <strong>{row.subjectTitle}</strong>
                    </td>
                    <td className="tabular">{row.date}</td>
                    <td className="tabular">{row.start}</td>
                    <td className="numeric">{row.focus}</td>
                  </tr>
                );
              })}
              <SpacerRow height={paddingBottom} />
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
