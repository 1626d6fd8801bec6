import { useState } from "react";
import type { StudySession, Subject } from "../../../model";
import { EmptyState } from "../../shell/EmptyState";
import { historyRows, type HistoryFilter } from "./studyHistory";
import { DateInput } from "../../shell/DateInput";

interface HistoryPanelProps {
  sessions: readonly StudySession[];
  subjects: readonly Subject[];
}

/** Recorded study sessions, newest first, filtered by subject and day. */
export function HistoryPanel({ sessions, subjects }: HistoryPanelProps) {
  const [filter, setFilter] = useState<HistoryFilter>({ subjectId: "", day: "" });
  const rows = historyRows(sessions, filter);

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
      {rows.length === 0 ? (
        <EmptyState
          title="Nenhum registro"
          text="Os intervalos de foco aparecerão neste histórico conforme você estudar."
        />
      ) : (
        <div className="table-scroll">
          <table className="data-table history-table">
            <thead>
              <tr>
                <th scope="col">Disciplina</th>
                <th scope="col">Data</th>
                <th scope="col">Início</th>
                <th scope="col" className="numeric">
                  Tempo de foco
                </th>
              </tr>
            </thead>
            <tbody>
              {rows.map((row) => (
                <tr key={row.id}>
                  <td>
                    <strong>{row.subjectTitle}</strong>
                  </td>
                  <td className="tabular">{row.date}</td>
                  <td className="tabular">{row.start}</td>
                  <td className="numeric">{row.focus}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
