import { Plus } from "lucide-react";
import type { Resource, Subject, Task } from "../../../model";
import { EmptyState } from "../../shell/EmptyState";
import type { Navigate } from "../../shell/navigation";
import { CurriculumTree } from "./CurriculumTree";
import type { CurriculumIndex } from "./curriculumIndex";
import { SelectedContent } from "./SelectedContent";
import { SubjectLinks } from "./SubjectLinks";
import { SubjectOverview } from "./SubjectOverview";
import type { TreeHandlers } from "./treeHandlers";

interface SubjectPageProps {
  subject: Subject;
  index: CurriculumIndex;
  selectedNodeId: string | null;
  collapsed: ReadonlySet<string>;
  handlers: TreeHandlers;
  tasks: readonly Task[];
  resources: readonly Resource[];
  navigate: Navigate;
  onEditSubject: () => void;
  onDeleteSubject: () => void;
  onNewTopic: () => void;
}

/** The main column: the shown subject's overview, study path, selected content and links. */
export function SubjectPage(props: SubjectPageProps) {
  const { subject, index, selectedNodeId, navigate } = props;
  const curriculum = index.subject(subject.id);
  const shownSelection = selectedNodeId === null ? undefined : curriculum.node(selectedNodeId);
  const toSubject = { subjectId: subject.id };

  return (
    <div className="subject-page">
      <SubjectOverview
        subject={subject}
        progress={curriculum.progress}
        onEdit={props.onEditSubject}
        onDelete={props.onDeleteSubject}
      />

      <section className="panel study-path" aria-labelledby="study-path-title">
        <header className="panel-header">
          <div>
            <h2 className="panel-title" id="study-path-title">
              Percurso de estudo
            </h2>
            <p className="caption">Marque as etapas conforme avançar.</p>
          </div>
          <button type="button" className="button small" onClick={props.onNewTopic}>
            <Plus aria-hidden="true" />
            Novo tópico
          </button>
        </header>
        {curriculum.topics.length === 0 ? (
          <EmptyState
            title="Nenhum tópico"
            text="Adicione o primeiro tópico e divida conteúdos maiores em subtópicos."
            action={
              <button type="button" className="button" onClick={props.onNewTopic}>
                Adicionar tópico
              </button>
            }
          />
        ) : (
          <CurriculumTree
            curriculum={curriculum}
            collapsed={props.collapsed}
            selectedId={selectedNodeId}
            handlers={props.handlers}
          />
        )}
      </section>

      {shownSelection && (
        <SelectedContent
          node={shownSelection}
          progress={curriculum.nodeProgress(shownSelection.id)}
          onPlanTask={() => navigate("tasks", { ...toSubject, create: "task" })}
          onCreateNote={() => navigate("resources", { ...toSubject, create: "note" })}
        />
      )}

      <SubjectLinks
        subjectId={subject.id}
        tasks={props.tasks}
        resources={props.resources}
        navigate={navigate}
      />
    </div>
  );
}
