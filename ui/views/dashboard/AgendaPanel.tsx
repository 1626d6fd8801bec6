import { ArrowRight, Check, Plus } from "lucide-react";
import { useState } from "react";
import { PRIORITY_LABELS, type CalendarDay, type Subject, type Task } from "../../../model";
import { useStudy } from "../../../session";
import { EmptyState } from "../../shell/EmptyState";
import type { Navigate } from "../../shell/navigation";
import { dueCountText, type Agenda } from "./agenda";
import { dueLabel } from "./dueLabel";
import { keepFocusInRows } from "../../shell/keepFocusInRows";
import { mainRegion } from "../../shell/lostFocus";

interface AgendaPanelProps {
  agenda: Agenda;
  subjectsById: ReadonlyMap<string, Subject>;
  today: CalendarDay;
  navigate: Navigate;
}

export function AgendaPanel({ agenda, subjectsById, today, navigate }: AgendaPanelProps) {
  const createTask = () => navigate("tasks", { create: "task" });
  return (
    <section className="panel dashboard-panel" aria-labelledby="agenda-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="agenda-panel-title">
          Agenda
        </h2>
        <button type="button" className="button small" onClick={createTask}>
          <Plus aria-hidden="true" />
          Nova tarefa
        </button>
      </header>
      {agenda.rows.length === 0 ? (
        <EmptyState
          title="Nenhuma tarefa pendente"
          text="Crie uma tarefa para incluí-la no planejamento."
          action={
            <button type="button" className="button primary" onClick={createTask}>
              Criar primeira tarefa
            </button>
          }
        />
      ) : (
        <ul className="agenda-list">
          {agenda.rows.map((task) => (
            <AgendaRow
              key={task.id}
              task={task}
              subject={task.subjectId === null ? undefined : subjectsById.get(task.subjectId)}
              today={today}
              navigate={navigate}
            />
          ))}
        </ul>
      )}
      <footer className="panel-footer">
        <span>{dueCountText(agenda.dueCount)}</span>
        <button type="button" className="text-button" onClick={() => navigate("tasks")}>
          Abrir planejador
          <ArrowRight aria-hidden="true" />
        </button>
      </footer>
    </section>
  );
}

interface AgendaRowProps {
  task: Task;
  subject: Subject | undefined;
  today: CalendarDay;
  navigate: Navigate;
}

function AgendaRow({ task, subject, today, navigate }: AgendaRowProps) {
  const { dispatch } = useStudy();
  const [ticking, setTicking] = useState(false);
  const due = dueLabel(task.dueDate, today);

  const tick = async (control: HTMLElement) => {
    // On success the row leaves the agenda, and the focus goes to the row now in its place;
    // on failure the shell's banner says why.
    const refocus = keepFocusInRows(control, ".agenda-row", mainRegion);
    setTicking(true);
    await dispatch({ type: "task.status", id: task.id, status: "done" });
    setTicking(false);
    refocus();
  };

  return (
    <li className="agenda-row">
      <button
        type="button"
        className="agenda-check"
        aria-label={`Concluir tarefa ${task.title}`}
        disabled={ticking}
        onClick={(event) => void tick(event.currentTarget)}
      >
        <Check aria-hidden="true" />
      </button>
      <button
        type="button"
        className="agenda-task"
        onClick={() => navigate("tasks", { taskId: task.id })}
      >
        <span className="agenda-title">
          {task.kind === "milestone" && (
            <>
              <span className="milestone-mark" title="Marco" aria-hidden="true">
                ◆
              </span>
              <span className="visually-hidden">Marco: </span>
            </>
          )}
          {task.title}
        </span>
        <span className="agenda-meta">
          {subject ? (
            <>
              <span className="subject-color" data-color={subject.color} />
              {subject.title}
            </>
          ) : (
            "Sem disciplina"
          )}
          <span aria-hidden="true">·</span>
          <span className={`priority priority-${task.priority}`}>
            {PRIORITY_LABELS[task.priority]}
          </span>
        </span>
      </button>
      <span className={`due-label ${due.tone}`.trim()}>{due.text}</span>
    </li>
  );
}
