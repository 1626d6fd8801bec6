import { useCallback, useMemo, useState } from "react";
import { Plus, Upload } from "lucide-react";
import type { Task, TaskStatus } from "../../../model";
import { useStudy } from "../../../session";
import { EmptyState } from "../../shell/EmptyState";
import type { NavigationTarget, ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";
import { TaskBoard } from "./board/TaskBoard";
import { ResultsBar } from "./ResultsBar";
import { TaskFilterBar } from "./TaskFilterBar";
import { TaskForm } from "./TaskForm";
import { TaskList } from "./TaskList";
import { TaskSummary, type TasksMode } from "./TaskSummary";
import { taskCounts } from "./taskCounts";
import {
  NO_FILTERS,
  filterTasks,
  filtersActive,
  tagOptions,
  type TaskFilters,
} from "./taskFilters";
import { editTaskForm, newTaskForm, type TaskFormValues } from "./taskForm";
import { sortTasks } from "./taskOrder";
import { useStudyDay } from "../../shell/useStudyDay";
import { keepFocusInRows } from "../../shell/keepFocusInRows";
import { focusWhenLost } from "../../shell/lostFocus";

interface OpenForm {
  values: TaskFormValues;
  /** Each opening gets a fresh form, error included. */
  key: number;
}

/** The planner of tasks and milestones: counts, filters, and the list or the board. */
export function TasksView({ navigate, target }: ViewProps) {
  const { data, dispatch } = useStudy();
  const { tasks, subjects } = data;
  const today = useStudyDay();
  const [mode, setMode] = useState<TasksMode>("list");
  const [filters, setFilters] = useState<TaskFilters>(NO_FILTERS);
  const [form, setForm] = useState<OpenForm | null>(null);
  const [seenTarget, setSeenTarget] = useState<NavigationTarget | undefined | null>(null);

  const subjectExists = (id: string | undefined) =>
    id !== undefined && subjects.some((subject) => subject.id === id);
  const openForm = (values: TaskFormValues) =>
    setForm((current) => ({ values, key: (current?.key ?? 0) + 1 }));

  // Each new navigation target is applied once: subject filter, then the task or a new one.
  if (target !== seenTarget) {
    setSeenTarget(target);
    const subjectId = subjectExists(target?.subjectId) ? target?.subjectId : undefined;
    if (subjectId !== undefined) setFilters((current) => ({ ...current, subject: subjectId }));
    const targeted =
      target?.taskId === undefined ? undefined : tasks.find((task) => task.id === target.taskId);
    if (targeted !== undefined) openForm(editTaskForm(targeted));
    else if (target?.taskId === undefined && target?.create === "task") {
      openForm(newTaskForm(subjectId ?? null));
    }
  }

  const tags = useMemo(() => tagOptions(tasks), [tasks]);
  // A filter naming a subject or a tag that is gone (removed here or in another window) lets
  // nothing through while its selector shows something else; it goes back to "all".
  const staleSubject =
    !["all", "none"].includes(filters.subject) && !subjectExists(filters.subject);
  const staleTag = filters.tag !== "all" && !tags.includes(filters.tag);
  if (staleSubject || staleTag) {
    setFilters({
      ...filters,
      subject: staleSubject ? "all" : filters.subject,
      tag: staleTag ? "all" : filters.tag,
    });
  }

  const sorted = useMemo(() => sortTasks(tasks), [tasks]);
  const shown = useMemo(() => filterTasks(sorted, filters, today), [sorted, filters, today]);
  const visibleIds = useMemo(() => new Set(shown.map((task) => task.id)), [shown]);
  const counts = useMemo(() => taskCounts(tasks, today), [tasks, today]);
  const active = filtersActive(filters);
  const searchField = () => document.querySelector<HTMLElement>(".task-search input");
  // The button pressed goes away with the filters: the search field takes the focus.
  const clearFilters = () => {
    setFilters(NO_FILTERS);
    focusWhenLost(searchField);
  };

  const newTask = () => {
    const proposed = subjectExists(filters.subject) ? filters.subject : null;
    openForm(newTaskForm(proposed));
  };
  const editTask = useCallback((task: Task) => openForm(editTaskForm(task)), []);
  const deleteTask = useCallback(
    (task: Task) => {
      if (!window.confirm(`Excluir “${task.title}”?`)) return;
      const refocus = keepFocusInRows(
        document.activeElement,
        ".task-row, .board-card",
        searchField,
      );
      void dispatch({ type: "task.delete", id: task.id }).finally(refocus);
    },
    [dispatch],
  );
  // Under a filter the row may leave the list with its new status: the focus goes on from its
  // place, as after a delete.
  const setStatus = useCallback(
    (task: Task, status: TaskStatus) => {
      const refocus = keepFocusInRows(document.activeElement, ".task-row", searchField);
      void dispatch({ type: "task.status", id: task.id, status }).finally(refocus);
    },
    [dispatch],
  );

  function content() {
    if (tasks.length === 0) {
      return (
        <EmptyState
          title="Nenhuma tarefa"
          text="Crie uma tarefa, defina um prazo e conecte-a a uma disciplina."
          action={
            <button type="button" className="button primary" onClick={newTask}>
              Criar primeira tarefa
            </button>
          }
        />
      );
    }
    if (shown.length === 0) {
      return (
        <EmptyState
          title="Nenhuma tarefa encontrada"
          text="Experimente ajustar a busca ou combinar menos filtros."
          action={
            <button type="button" className="button" onClick={clearFilters}>
              Limpar filtros
            </button>
          }
        />
      );
    }
    if (mode === "list") {
      return (
        <TaskList
          tasks={shown}
          subjects={subjects}
          today={today}
          onEdit={editTask}
          onDelete={deleteTask}
          onStatus={setStatus}
        />
      );
    }
    return (
      <TaskBoard
        tasks={tasks}
        subjects={subjects}
        visibleIds={visibleIds}
        today={today}
        onEdit={editTask}
        onDelete={deleteTask}
      />
    );
  }

  return (
    <div className="tasks-view">
      <PageHeading
        title="Tarefas e marcos"
        description="Prazos, prioridades e andamento das tarefas."
        actions={
          <>
            <button
              type="button"
              className="button"
              onClick={() => navigate("import", { importKind: "tasks" })}
            >
              <Upload aria-hidden="true" />
              Importar JSON
            </button>
            <button type="button" className="button primary" onClick={newTask}>
              <Plus aria-hidden="true" />
              Nova tarefa
            </button>
          </>
        }
      />
      <section className="panel tasks-panel" aria-label="Tarefas e marcos">
        <TaskSummary open={counts.open} doneToday={counts.doneToday} mode={mode} onMode={setMode} />
        <TaskFilterBar filters={filters} subjects={subjects} tags={tags} onChange={setFilters} />
        <ResultsBar count={shown.length} active={active} onClear={clearFilters} />
        {content()}
      </section>
      {form !== null && (
        <TaskForm
          key={form.key}
          initial={form.values}
          subjects={subjects}
          dispatch={dispatch}
          // Only this opening's form: a save ending after Escape leaves a form opened since.
          onClose={() => setForm((shown) => (shown === form ? null : shown))}
        />
      )}
    </div>
  );
}
