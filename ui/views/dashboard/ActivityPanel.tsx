import { formatDuration, formatShortDate } from "../../../model";
import { barPercent, type WeekActivity } from "./weekActivity";

export function ActivityPanel({ week }: { week: WeekActivity }) {
  const { days, scaleMs, totalMs } = week;
  const summary = days
    .map((entry) => `${entry.label}, ${formatDuration(entry.focusMs)}`)
    .join("; ");
  const last = days.length - 1;
  return (
    <section className="panel dashboard-panel" aria-labelledby="activity-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="activity-panel-title">
          Últimos sete dias
        </h2>
        <span className="week-total tabular">{formatDuration(totalMs)}</span>
      </header>
      <div className="panel-body">
        <div
          className="week-chart"
          role="img"
          aria-label={`Estudo nos últimos sete dias: ${summary}`}
        >
          {days.map((entry, index) => (
            <div
              key={entry.day}
              className={index === last ? "week-day today" : "week-day"}
              title={`${formatShortDate(entry.day)}: ${formatDuration(entry.focusMs)}`}
            >
              <div className="week-track">
                <div
                  className="week-bar"
                  style={{ height: `${barPercent(entry.focusMs, scaleMs)}%` }}
                />
              </div>
              <span className="week-label">{entry.label}</span>
            </div>
          ))}
        </div>
        <p className="caption week-range">
          {formatShortDate(days[0].day)} — {formatShortDate(days[last].day)}
        </p>
      </div>
    </section>
  );
}
