import { useState, type FormEvent } from "react";
import { ModalDialog } from "../../shell/ModalDialog";
import { FormFooter, fieldFault } from "../../shell/FormFooter";
import { CONTENT_MESSAGES } from "./curriculumTexts";

export interface ContentDraftForm {
  id?: string;
  title: string;
  subjectId: string;
  parentId: string | null;
}

interface ContentFormProps {
  initial: ContentDraftForm;
  saving: boolean;
  error: string;
  onSubmit: (draft: ContentDraftForm) => void;
  onClose: () => void;
}

function dialogTitle({ id, parentId }: ContentDraftForm): string {
  if (id !== undefined) return "Editar conteúdo";
  return parentId === null ? "Novo tópico" : "Novo subtópico";
}

export function ContentForm({ initial, saving, error, onSubmit, onClose }: ContentFormProps) {
  const [title, setTitle] = useState(initial.title);

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    onSubmit({ ...initial, title });
  }

  return (
    <ModalDialog title={dialogTitle(initial)} onClose={onClose}>
      <form onSubmit={submit} noValidate>
        <div className="field">
          <label htmlFor="content-title">Título do conteúdo</label>
          <input
            id="content-title"
            type="text"
            required
            maxLength={180}
            {...fieldFault(error === CONTENT_MESSAGES.emptyTitle)}
            placeholder="Ex.: Equações de primeiro grau"
            value={title}
            onChange={(event) => setTitle(event.target.value)}
          />
        </div>
        <FormFooter
          error={error}
          saving={saving}
          submitLabel="Salvar conteúdo"
          onCancel={onClose}
        />
      </form>
    </ModalDialog>
  );
}
