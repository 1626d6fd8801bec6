import { useState, type FormEvent } from "react";
import { SUBJECT_COLORS, type SubjectColor } from "../../../model";
import { ModalDialog } from "../../shell/ModalDialog";
import { COLOR_LABELS, SUBJECT_MESSAGES } from "./curriculumTexts";
import { FormFooter, fieldFault } from "../../shell/FormFooter";
import { SelectField } from "../../shell/SelectField";

export interface SubjectDraftForm {
  id?: string;
  title: string;
  description: string;
  color: SubjectColor;
}

export const NEW_SUBJECT: SubjectDraftForm = { title: "", description: "", color: "forest" };

interface SubjectFormProps {
  initial: SubjectDraftForm;
  saving: boolean;
  error: string;
  onSubmit: (draft: SubjectDraftForm) => void;
  onClose: () => void;
}

export function SubjectForm({ initial, saving, error, onSubmit, onClose }: SubjectFormProps) {
  const [draft, setDraft] = useState(initial);
  const change = (part: Partial<SubjectDraftForm>) =>
    setDraft((current) => ({ ...current, ...part }));

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    onSubmit(draft);
  }

  return (
    <ModalDialog
      title={initial.id === undefined ? "Nova disciplina" : "Editar disciplina"}
      onClose={onClose}
    >
      <form onSubmit={submit} noValidate>
        <div className="field">
          <label htmlFor="subject-title">Nome da disciplina</label>
          <input
            id="subject-title"
            type="text"
            required
            maxLength={120}
            {...fieldFault(error === SUBJECT_MESSAGES.emptyTitle)}
            placeholder="Ex.: Matemática"
            value={draft.title}
            onChange={(event) => change({ title: event.target.value })}
          />
        </div>
        <div className="field">
          <label htmlFor="subject-description">Descrição</label>
          <textarea
            id="subject-description"
            rows={3}
            maxLength={1000}
            placeholder="O que você quer aprender e por quê?"
            value={draft.description}
            onChange={(event) => change({ description: event.target.value })}
          />
        </div>
        <SelectField
          id="subject-color"
          label="Identificação visual"
          value={draft.color}
          choices={SUBJECT_COLORS.map((color) => [color, COLOR_LABELS[color]] as const)}
          onChange={(color) => change({ color })}
        />
        <FormFooter
          error={error}
          saving={saving}
          submitLabel="Salvar disciplina"
          onCancel={onClose}
        />
      </form>
    </ModalDialog>
  );
}
