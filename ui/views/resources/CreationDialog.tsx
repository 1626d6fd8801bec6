import type { FormEvent } from "react";
import type { Subject } from "../../../model";
import { FORM_ERROR_ID, fieldFault } from "../../shell/FormFooter";
import { ModalDialog } from "../../shell/ModalDialog";

export const TITLE_MISSING = "Escreva um título para o material.";
export const ADDRESS_INVALID = "Informe um endereço completo começando com http:// ou https://.";

export interface NewMaterial {
  title: string;
  url: string;
  content: string;
  subjectId: string | null;
}

interface CreationDialogProps {
  kind: "note" | "link";
  subjects: readonly Subject[];
  initialSubjectId: string | null;
  creating: boolean;
  error: string;
  onSubmit: (material: NewMaterial) => void;
  onClose: () => void;
}

/** The dialog that creates a note or a link. */
export function CreationDialog(props: CreationDialogProps) {
  const { kind, creating } = props;
  const isNote = kind === "note";

  function submit(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    const form = new FormData(event.currentTarget);
    const text = (name: string) => {
      const value = form.get(name);
      return typeof value === "string" ? value : "";
    };
    props.onSubmit({
      title: text("title").trim(),
      url: text("url").trim(),
      content: text("content"),
      subjectId: text("subjectId") || null,
    });
  }

  return (
    <ModalDialog
      title={isNote ? "Nova nota" : "Adicionar referência"}
      onClose={() => {
        if (!creating) props.onClose();
      }}
    >
      <form className="form-grid resource-form" noValidate onSubmit={submit}>
        <div className="field span-all">
          <label htmlFor="new-resource-title">Título</label>
          <input
            id="new-resource-title"
            name="title"
            type="text"
            required
            maxLength={200}
            {...fieldFault(props.error === TITLE_MISSING)}
            placeholder={
              isNote ? "Ex.: Como resolver uma equação" : "Ex.: Guia de referência do MDN"
            }
          />
        </div>
        <div className={isNote ? "field span-all" : "field"}>
          <label htmlFor="new-resource-subject">Disciplina</label>
          <select
            id="new-resource-subject"
            name="subjectId"
            defaultValue={props.initialSubjectId ?? ""}
          >
            <option value="">Sem disciplina</option>
            {props.subjects.map((subject) => (
              <option key={subject.id} value={subject.id}>
                {subject.title}
              </option>
            ))}
          </select>
        </div>
        {!isNote && (
          <div className="field">
            <label htmlFor="new-resource-url">Endereço</label>
            <input
              id="new-resource-url"
              name="url"
              type="url"
              required
              placeholder="https://"
              {...fieldFault(props.error === ADDRESS_INVALID)}
            />
          </div>
        )}
        <div className="field span-all">
          <label htmlFor="new-resource-content">
            {isNote ? "Anotação inicial" : "Descrição"} <small className="caption">opcional</small>
          </label>
          <textarea
            id="new-resource-content"
            name="content"
            rows={5}
            placeholder={isNote ? "Escreva em Markdown…" : "O que você quer encontrar aqui depois?"}
          />
        </div>
        {props.error !== "" && (
          <p id={FORM_ERROR_ID} className="form-error span-all" role="alert">
            {props.error}
          </p>
        )}
        <div className="form-actions span-all">
          <button type="button" className="button" disabled={creating} onClick={props.onClose}>
            Cancelar
          </button>
          <button type="submit" className="button primary" disabled={creating}>
            {creating ? "Criando…" : isNote ? "Criar nota" : "Salvar referência"}
          </button>
        </div>
      </form>
    </ModalDialog>
  );
}
