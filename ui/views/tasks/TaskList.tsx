import { useCallback } from "react";
import type { Subject, Task } from "../../../model";
import { TaskRow, type TaskRowActions } from "./TaskRow";
import { useWindowRows } from "../../shell/useWindowRows";

interface TaskListProps extends TaskRowActions {
  tasks: readonly Task[];
  subjects: readonly Subject[];
  today: string;
}

/** The filtered tasks in list order, as a table whose rows are rendered near the screen only. */
export function TaskList({ tasks, subjects, today, ...actions }: TaskListProps) {
  const titles = new Map(subjects.map((subject) => [subject.id, subject.title]));
  const { listRef, rows, paddingTop, paddingBottom, measure } = useWindowRows<HTMLDivElement>({
    count: tasks.length,
    keyOf: useCallback((index: number) => tasks[index].id, [tasks]),
    estimateSize: 76,
  });

  return (
    <div className="task-list" role="table" aria-label="Tarefas" aria-rowcount={tasks.length + 1}>
      <div role="rowgroup">
        <div role="row" aria-rowindex={1} className="task-list-header">
          <span role="columnheader">TAREFA</span>
          <span role="columnheader">PRIORIDADE</span>
          <span role="columnheader">PRAZO</span>
          <span role="columnheader">STATUS</span>
          <span role="columnheader">
            <span className="visually-hidden">Ações</span>
          </span>
        </div>
      </div>
      <div role="rowgroup" ref={listRef} style={{ paddingTop, paddingBottom }}>
        {rows.map((row) => {
          const task = tasks[row.index];
          return (
            <TaskRow
              key={row.key}
              task={task}
              index={row.index}
              measureRef={measure}
              subjectTitle={
                task.subjectId === null
                  ? "Sem disciplina"
                  : (titles.get(task.subjectId) ?? "Sem disciplina")
              }
              today={today}
              {...actions}
            />
          );
        })}
      </div>
    </div>
  );
}
