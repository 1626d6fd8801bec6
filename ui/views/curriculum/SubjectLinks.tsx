import { memo } from "react";
import { ArrowUpRight } from "lucide-react";
import { STATUS_LABELS, type Resource, type Task } from "../../../model";
import type { Navigate } from "../../shell/navigation";
import { LinkedPanel } from "./LinkedPanel";

const SHOWN_ENTRIES = 4;

interface SubjectLinksProps {
  subjectId: string;
  tasks: readonly Task[];
  resources: readonly Resource[];
  navigate: Navigate;
}

function ofSubject<T extends { subjectId: string | null }>(records: readonly T[], id: string) {
  return records.filter((record) => record.subjectId === id);
}

/** The subject's tasks and materials side by side: the first four of each and the full counts. */
export const SubjectLinks = memo(function SubjectLinks({
  subjectId,
  tasks,
  resources,
  navigate,
}: SubjectLinksProps) {
  const subjectTasks = ofSubject(tasks, subjectId);
  const subjectResources = ofSubject(resources, subjectId);
  return (
    <div className="subject-links">
      <LinkedPanel
        id="subject-tasks"
        title="Tarefas da disciplina"
        count={subjectTasks.length}
        entries={subjectTasks.slice(0, SHOWN_ENTRIES).map((task) => ({
          id: task.id,
          title: task.title,
          mark: <span className={`badge status-${task.status}`}>{STATUS_LABELS[task.status]}</span>,
        }))}
        createLabel="Criar tarefa nesta disciplina"
        emptyText="Transforme os próximos conteúdos em tarefas práticas."
        openAllLabel="Ver tarefas"
        onCreate={() => navigate("tasks", { subjectId, create: "task" })}
        onOpen={(taskId) => navigate("tasks", { taskId, subjectId })}
        onOpenAll={() => navigate("tasks", { subjectId })}
      />
      <LinkedPanel
        id="subject-resources"
        title="Materiais de apoio"
        count={subjectResources.length}
        entries={subjectResources.slice(0, SHOWN_ENTRIES).map((resource) => ({
          id: resource.id,
          title: resource.title,
          mark: (
            <span className="linked-kind">
              {resource.type === "note" ? "Nota" : "Link"}
              <ArrowUpRight aria-hidden="true" />
            </span>
          ),
        }))}
        createLabel="Criar nota nesta disciplina"
        emptyText="Guarde suas anotações e referências nesta disciplina."
        openAllLabel="Ver materiais"
        onCreate={() => navigate("resources", { subjectId, create: "note" })}
        onOpen={(resourceId) => navigate("resources", { resourceId, subjectId })}
        onOpenAll={() => navigate("resources", { subjectId })}
      />
    </div>
  );
});
