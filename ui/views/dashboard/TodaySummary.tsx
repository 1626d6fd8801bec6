import { formatDuration } from "../../../model";

interface TodaySummaryProps {
  doneToday: number;
  completed: number;
  total: number;
  todayFocusMs: number;
}

export function TodaySummary({ doneToday, completed, total, todayFocusMs }: TodaySummaryProps) {
  return (
    <section className="today-summary" aria-label="Resumo do estudo">
      <div className="summary-figure">
        <p className="summary-number tabular">{doneToday}</p>
        <p className="caption">tarefas concluídas hoje</p>
      </div>
      <div className="summary-figure">
        <p className="summary-number tabular">
          {completed}
          <span className="summary-total"> / {total}</span>
        </p>
        <p className="caption">conteúdos concluídos</p>
      </div>
      <div className="summary-figure">
        <p className="summary-number tabular">{formatDuration(todayFocusMs)}</p>
        <p className="caption">de estudo hoje</p>
      </div>
    </section>
  );
}
