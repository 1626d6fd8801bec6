import { useState, type FormEvent } from "react";
import {
  PRIORITY_LABELS,
  STATUS_LABELS,
  type Subject,
  type TaskKind,
  type TaskPriority,
  type TaskStatus,
  type WorkspaceAction,
} from "../../../model";
import { FormFooter, fieldFault } from "../../shell/FormFooter";
import { ModalDialog } from "../../shell/ModalDialog";
import { SelectField } from "../../shell/SelectField";
import {
  DUE_INCOMPLETE,
  TITLE_MISSING,
  TOO_MANY_TAGS,
  draftFromForm,
  type TaskFormValues,
} from "./taskForm";
import { DateInput } from "../../shell/DateInput";

const NOT_STORED =
  "A tarefa não pôde ser salva. Confira os campos; ela ou a disciplina pode ter sido removida em outra aba.";
const THROWN = "Não foi possível salvar a tarefa. Tente novamente.";

const PRIORITY_CHOICES = (["low", "medium", "high"] as const).map(
  (priority): readonly [TaskPriority, string] => [priority, PRIORITY_LABELS[priority]],
);
const STATUS_CHOICES = (["todo", "doing", "done"] as const).map(
  (status): readonly [TaskStatus, string] => [status, STATUS_LABELS[status]],
);
const KIND_CHOICES: ReadonlyArray<readonly [TaskKind, string]> = [
  ["task", "Tarefa"],
  ["milestone", "Marco"],
];

interface TaskFormProps {
  initial: TaskFormValues;
  subjects: readonly Subject[];
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
  onClose: () => void;
}

/** Creates or edits one task in the modal dialog; stays open with its values when not stored. */
export function TaskForm({ initial, subjects, dispatch, onClose }: TaskFormProps) {
  const [values, setValues] = useState(initial);
  const [error, setError] = useState("");
  const [saving, setSaving] = useState(false);
  const set = (change: Partial<TaskFormValues>) =>
    setValues((current) => ({ ...current, ...change }));
  // A subject deleted while the form is open (in another tab) leaves the selector on "Sem
  // disciplina"; the form then sends that too, as the deletion did to the stored tasks.
  const subjectId = subjects.some((subject) => subject.id === values.subjectId)
    ? values.subjectId
    : null;

  async function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const result = draftFromForm({ ...values, subjectId });
    if ("error" in result) {
      setError(result.error);
      return;
    }
    // A date typed only in part leaves the field's value empty, which would save no due date.
    const due = event.currentTarget.querySelector<HTMLInputElement>("#task-due");
    if (due?.validity.badInput) {
      setError(DUE_INCOMPLETE);
      return;
    }
    setSaving(true);
    let stored = false;
    try {
      stored = await dispatch({ type: "task.save", id: values.id, task: result.draft });
      if (!stored) setError(NOT_STORED);
    } catch {
      setError(THROWN);
    } finally {
      setSaving(false);
    }
    if (stored) onClose();
  }

  return (
    <ModalDialog
      title={values.id === undefined ? "Nova tarefa" : "Editar tarefa"}
      onClose={onClose}
    >
      <form className="task-form" noValidate onSubmit={(event) => void submit(event)}>
        <div className="field">
          <label htmlFor="task-title">Título</label>
          <input
            id="task-title"
            type="text"
            required
            maxLength={180}
            {...fieldFault(error === TITLE_MISSING)}
            placeholder="Ex.: Resolver exercícios de funções"
            value={values.title}
            onChange={(event) => set({ title: event.target.value })}
          />
        </div>
        <div className="field">
          <label htmlFor="task-description">Descrição</label>
          <textarea
            id="task-description"
            rows={3}
            maxLength={4000}
            placeholder="Defina um resultado claro para esta tarefa."
            value={values.description}
            onChange={(event) => set({ description: event.target.value })}
          />
        </div>
        <div className="form-grid">
          <SelectField
            id="task-subject"
            label="Disciplina"
            value={subjectId ?? ""}
            choices={[
              ["", "Sem disciplina"],
              ...subjects.map((subject) => [subject.id, subject.title] as const),
            ]}
            onChange={(subjectId) => set({ subjectId: subjectId || null })}
          />
          <div className="field">
            <label htmlFor="task-due">Prazo</label>
            <DateInput
              id="task-due"
              {...fieldFault(error === DUE_INCOMPLETE)}
              value={values.dueDate}
              onChange={(event) => set({ dueDate: event.target.value })}
            />
          </div>
          <SelectField
            id="task-priority"
            label="Prioridade"
            value={values.priority}
            choices={PRIORITY_CHOICES}
            onChange={(priority) => set({ priority })}
          />
          <SelectField
            id="task-status"
            label="Status"
            value={values.status}
            choices={STATUS_CHOICES}
            onChange={(status) => set({ status })}
          />
          <SelectField
            id="task-kind"
            label="Tipo"
            value={values.kind}
            choices={KIND_CHOICES}
            onChange={(kind) => set({ kind })}
          />
          <div className="field">
            <label htmlFor="task-tags">Etiquetas</label>
            <input
              id="task-tags"
              type="text"
              maxLength={300}
              placeholder="revisão, exercícios"
              {...fieldFault(error === TOO_MANY_TAGS, { description: "task-tags-hint" })}
              value={values.tagText}
              onChange={(event) => set({ tagText: event.target.value })}
            />
            <p className="form-hint" id="task-tags-hint">
              Separe por vírgulas. Até 12 etiquetas.
            </p>
          </div>
        </div>
        <FormFooter error={error} saving={saving} submitLabel="Salvar tarefa" onCancel={onClose} />
      </form>
    </ModalDialog>
  );
}
