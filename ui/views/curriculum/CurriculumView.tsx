import { useCallback, useMemo, useState } from "react";
import { Plus } from "lucide-react";
import type { CurriculumNode, Subject } from "../../../model";
import { useStudy } from "../../../session";
import { EmptyState } from "../../shell/EmptyState";
import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";
import { ContentForm } from "./ContentForm";
import { indexCurriculum } from "./curriculumIndex";
import { contentDeleteQuestion, subjectDeleteQuestion } from "./curriculumTexts";
import { NEW_SUBJECT, SubjectForm } from "./SubjectForm";
import { SubjectList } from "./SubjectList";
import { SubjectPage } from "./SubjectPage";
import type { TreeHandlers } from "./treeHandlers";
import { useCurriculumForms } from "./useCurriculumForms";
import { useSelection } from "./useSelection";
import { keepFocusInRows } from "../../shell/keepFocusInRows";
import { focusWhenLost, mainRegion } from "../../shell/lostFocus";

/** Subjects with their curriculum of topics and subtopics, and the progress of each. */
export function CurriculumView({ navigate, target }: ViewProps) {
  const { data, dispatch } = useStudy();
  const { subjects, nodes } = data;
  // Each document's index is derived from the last one, so a tick regroups nothing.
  const [indexed, setIndexed] = useState(() => indexCurriculum(nodes));
  let index = indexed;
  if (indexed.nodes !== nodes) {
    index = indexCurriculum(nodes, indexed);
    setIndexed(index);
  }
  const selection = useSelection(subjects, target);
  const { shownSubject, selectedNodeId, chooseSubject, chooseNode } = selection;
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(() => new Set());
  const forms = useCurriculumForms({
    dispatch,
    expectNewSubject: selection.expectNewSubject,
    forgetNewSubject: selection.forgetNewSubject,
    subjectSaved: chooseSubject,
  });
  const { openSubjectForm, openContentForm } = forms;

  const [seenTarget, setSeenTarget] = useState<typeof target | null>(null);
  if (target !== seenTarget) {
    setSeenTarget(target);
    if (target?.create === "subject") openSubjectForm(NEW_SUBJECT);
  }

  const deleteContent = useCallback(
    async (node: CurriculumNode) => {
      if (!window.confirm(contentDeleteQuestion(node.title))) return;
      const refocus = keepFocusInRows(document.activeElement, "li", mainRegion);
      await dispatch({ type: "node.delete", id: node.id });
      refocus();
      chooseNode((current) => (current === node.id ? null : current));
    },
    [dispatch, chooseNode],
  );

  const subjectId = shownSubject?.id ?? "";
  const handlers = useMemo<TreeHandlers>(
    () => ({
      toggleCollapsed: (topicId) =>
        setCollapsed((current) => {
          const next = new Set(current);
          if (!next.delete(topicId)) next.add(topicId);
          return next;
        }),
      setCompleted: (id, completed) => void dispatch({ type: "node.toggle", id, completed }),
      select: chooseNode,
      addSubtopic: (topic) => openContentForm({ title: "", subjectId, parentId: topic.id }),
      edit: (node) =>
        openContentForm({ id: node.id, title: node.title, subjectId, parentId: node.parentId }),
      remove: (node) => void deleteContent(node),
    }),
    [dispatch, subjectId, chooseNode, openContentForm, deleteContent],
  );

  const deleteSubject = useCallback(
    async (subject: Subject) => {
      if (!window.confirm(subjectDeleteQuestion(subject.title))) return;
      const control = document.activeElement;
      await dispatch({ type: "subject.delete", id: subject.id });
      chooseSubject(null);
      // The focus goes to the subject shown next, in the list, rather than staying on a delete
      // button that now belongs to that subject. Until the list is drawn again, the subject
      // pressed there is still the deleted one.
      const shownNext = () =>
        [...document.querySelectorAll<HTMLElement>('.subject-items [aria-pressed="true"]')].find(
          (item) => item.dataset.subjectId !== subject.id,
        );
      focusWhenLost(shownNext, control, mainRegion);
    },
    [dispatch, chooseSubject],
  );

  const newSubjectButton = (label: string) => (
    <button type="button" className="button primary" onClick={() => openSubjectForm(NEW_SUBJECT)}>
      {label === "Nova disciplina" && <Plus aria-hidden="true" />}
      {label}
    </button>
  );

  return (
    <div className="curriculum-view">
      <PageHeading
        title="Currículo"
        description="Disciplinas, tópicos e progresso."
        actions={
          <>
            <button
              type="button"
              className="button"
              onClick={() => navigate("import", { importKind: "curriculum" })}
            >
              Importar JSON
            </button>
            {newSubjectButton("Nova disciplina")}
          </>
        }
      />

      {shownSubject === undefined ? (
        <div className="panel">
          <EmptyState
            title="Nenhuma disciplina"
            text="Crie uma disciplina e organize os conteúdos em tópicos e subtópicos."
            action={newSubjectButton("Criar primeira disciplina")}
          />
        </div>
      ) : (
        <div className="curriculum-layout">
          <SubjectList
            subjects={subjects}
            index={index}
            shownId={shownSubject.id}
            onChoose={chooseSubject}
          />
          <SubjectPage
            subject={shownSubject}
            index={index}
            selectedNodeId={selectedNodeId}
            collapsed={collapsed}
            handlers={handlers}
            tasks={data.tasks}
            resources={data.resources}
            navigate={navigate}
            onEditSubject={() =>
              openSubjectForm({
                id: shownSubject.id,
                title: shownSubject.title,
                description: shownSubject.description,
                color: shownSubject.color,
              })
            }
            onDeleteSubject={() => void deleteSubject(shownSubject)}
            onNewTopic={() => openContentForm({ title: "", subjectId, parentId: null })}
          />
        </div>
      )}

      {forms.subjectForm && (
        <SubjectForm
          key={forms.formKey}
          initial={forms.subjectForm}
          saving={forms.saving}
          error={forms.error}
          onSubmit={(draft) => void forms.saveSubject(draft)}
          onClose={forms.closeForms}
        />
      )}
      {forms.contentForm && (
        <ContentForm
          key={forms.formKey}
          initial={forms.contentForm}
          saving={forms.saving}
          error={forms.error}
          onSubmit={(draft) => void forms.saveContent(draft)}
          onClose={forms.closeForms}
        />
      )}
    </div>
  );
}
