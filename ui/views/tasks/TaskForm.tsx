import { useState, type FormEvent } from "react";
import type { Subject, TaskKind, TaskPriority, TaskStatus, WorkspaceAction } from "../../../model";
import { ModalDialog } from "../../shell/ModalDialog";
import { draftFromForm, type TaskFormValues } from "./taskForm";

const NOT_STORED =
  "A tarefa não pôde ser salva. Confira os campos; ela ou a disciplina pode ter sido removida em outra aba.";
const THROWN = "Não foi possível salvar a tarefa. Tente novamente.";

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

  async function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const result = draftFromForm(values);
    if ("error" in result) {
      setError(result.error);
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
          <div className="field">
            <label htmlFor="task-subject">Disciplina</label>
            <select
              id="task-subject"
              value={values.subjectId ?? ""}
              onChange={(event) => set({ subjectId: event.target.value || null })}
            >
              <option value="">Sem disciplina</option>
              {subjects.map((subject) => (
                <option key={subject.id} value={subject.id}>
                  {subject.title}
                </option>
              ))}
            </select>
          </div>
          <div className="field">
            <label htmlFor="task-due">Prazo</label>
            <input
              id="task-due"
              type="date"
              value={values.dueDate}
              onChange={(event) => set({ dueDate: event.target.value })}
            />
          </div>
          <div className="field">
            <label htmlFor="task-priority">Prioridade</label>
            <select
              id="task-priority"
              value={values.priority}
              onChange={(event) => set({ priority: event.target.value as TaskPriority })}
            >
              <option value="low">Baixa</option>
              <option value="medium">Média</option>
              <option value="high">Alta</option>
            </select>
          </div>
          <div className="field">
            <label htmlFor="task-status">Status</label>
            <select
              id="task-status"
              value={values.status}
              onChange={(event) => set({ status: event.target.value as TaskStatus })}
            >
              <option value="todo">A fazer</option>
              <option value="doing">Em andamento</option>
              <option value="done">Concluído</option>
            </select>
          </div>
          <div className="field">
            <label htmlFor="task-kind">Tipo</label>
            <select
              id="task-kind"
              value={values.kind}
              onChange={(event) => set({ kind: event.target.value as TaskKind })}
            >
              <option value="task">Tarefa</option>
              <option value="milestone">Marco</option>
            </select>
          </div>
          <div className="field">
            <label htmlFor="task-tags">Etiquetas</label>
            <input
              id="task-tags"
              type="text"
              maxLength={300}
              placeholder="revisão, exercícios"
              aria-describedby="task-tags-hint"
              value={values.tagText}
              onChange={(event) => set({ tagText: event.target.value })}
            />
            <p className="form-hint" id="task-tags-hint">
              Separe por vírgulas. Até 12 etiquetas.
            </p>
          </div>
        </div>
        {error !== "" && (
          <p className="form-error" role="alert">
            {error}
          </p>
        )}
        <div className="form-actions">
          <button type="button" className="button" onClick={onClose}>
            Cancelar
          </button>
          <button type="submit" className="button primary" disabled={saving}>
            {saving ? "Salvando…" : "Salvar tarefa"}
          </button>
        </div>
      </form>
    </ModalDialog>
  );
}
