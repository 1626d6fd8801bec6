import { ArrowLeft, ExternalLink, Plus, Trash2 } from "lucide-react";
import { formatShortDate, type Resource, type Subject } from "../../../model";
import type { StorageKind } from "../../../session";
import type { DraftRecord, EditableValue } from "./draftStore";
import { draftProblem } from "./draftLifecycle";
import { NotePreview } from "./NotePreview";
import { fieldFault } from "../../shell/FormFooter";
import { SAVE_ERROR_ID, SaveFooter } from "./SaveFooter";
import { isWebAddress } from "./webAddress";

const NOTE_PLACEHOLDER = [
  "# Uma ideia começa aqui",
  "",
  "Registre conceitos, faça conexões e organize o que aprendeu.",
  "",
  "- Use listas para organizar",
  "- **Destaque** o essencial",
].join("\n");

const LINK_PLACEHOLDER =
  "Por que esta referência é útil? Registre um resumo ou os pontos que quer revisar.";

export type EditorChange = Partial<Omit<EditableValue, "type">>;

interface MaterialEditorProps {
  resource: Resource;
  value: EditableValue;
  draft: DraftRecord | undefined;
  subjects: readonly Subject[];
  preview: boolean;
  storageError: boolean;
  storageKind: StorageKind;
  onChange: (change: EditorChange) => void;
  onPreview: (preview: boolean) => void;
  onBack: () => void;
  onDelete: () => void;
  onRetry: () => void;
}

function openOutside(address: string) {
  window.open(address, "_blank", "noopener,noreferrer");
}

/** The selected material: its title, subject, address or text, and the save footer. */
export function MaterialEditor(props: MaterialEditorProps) {
  const { resource, value, preview, onChange } = props;
  const isNote = value.type === "note";
  const problem = props.draft?.status === "error" ? draftProblem(props.draft.value) : null;
  // The field at fault says so, and is described by the footer's reason.
  const faultOf = (field: "title" | "url") =>
    fieldFault(problem === field, { errorId: SAVE_ERROR_ID });
  return (
    <section className="resource-editor" aria-label="Conteúdo do material">
      <div className="editor-toolbar">
        <button type="button" className="text-button editor-back" onClick={props.onBack}>
          <ArrowLeft aria-hidden="true" />
          Materiais
        </button>
        <span className="eyebrow">{isNote ? "ANOTAÇÃO / MARKDOWN" : "REFERÊNCIA / LINK"}</span>
        <span className="editor-tools">
          {isNote && (
            <span className="view-switch" role="group" aria-label="Modo da nota">
              <button type="button" aria-pressed={!preview} onClick={() => props.onPreview(false)}>
                Editar
              </button>
              <button type="button" aria-pressed={preview} onClick={() => props.onPreview(true)}>
                Prévia
              </button>
            </span>
          )}
          <button
            type="button"
            className="icon-button danger"
            aria-label={`Excluir material ${resource.title}`}
            onClick={props.onDelete}
          >
            <Trash2 aria-hidden="true" />
          </button>
        </span>
      </div>

      <label className="visually-hidden" htmlFor="resource-title">
        Título do material
      </label>
      <input
        id="resource-title"
        type="text"
        className="editor-title"
        placeholder="Título do material"
        maxLength={200}
        {...faultOf("title")}
        value={value.title}
        onChange={(event) => onChange({ title: event.target.value })}
      />

      <div className="editor-meta">
        <label className="editor-subject">
          <span aria-hidden="true">Disciplina</span>
          <select
            aria-label="Disciplina do material"
            value={value.subjectId ?? ""}
            onChange={(event) => onChange({ subjectId: event.target.value || null })}
          >
            <option value="">Sem disciplina</option>
            {props.subjects.map((subject) => (
              <option key={subject.id} value={subject.id}>
                {subject.title}
              </option>
            ))}
          </select>
        </label>
        <span>Atualizado em {formatShortDate(resource.updatedAt)}</span>
      </div>

      {!isNote && (
        <div className="editor-address">
          <div className="field">
            <label htmlFor="resource-url">Endereço da referência</label>
            <input
              id="resource-url"
              type="url"
              placeholder="https://"
              {...faultOf("url")}
              value={value.url}
              onChange={(event) => onChange({ url: event.target.value })}
            />
          </div>
          {isWebAddress(value.url) && (
            <button type="button" className="button" onClick={() => openOutside(value.url)}>
              <ExternalLink aria-hidden="true" />
              Abrir referência
            </button>
          )}
        </div>
      )}

      {isNote && preview ? (
        <NotePreview content={value.content} />
      ) : (
        <>
          <label className="visually-hidden" htmlFor="resource-content">
            {isNote ? "Conteúdo da nota" : "Descrição da referência"}
          </label>
          <textarea
            id="resource-content"
            className="editor-text"
            spellCheck
            placeholder={isNote ? NOTE_PLACEHOLDER : LINK_PLACEHOLDER}
            value={value.content}
            onChange={(event) => onChange({ content: event.target.value })}
          />
        </>
      )}

      <SaveFooter
        draft={props.draft}
        type={value.type}
        storageError={props.storageError}
        storageKind={props.storageKind}
        onRetry={props.onRetry}
      />
    </section>
  );
}

/** The editor pane while nothing is selected. */
export function NoSelection({ onAddNote }: { onAddNote: () => void }) {
  return (
    <section className="resource-editor no-selection" aria-label="Conteúdo do material">
      <h2>Selecione um material</h2>
      <p>Abra uma nota ou referência na lista.</p>
      <button type="button" className="text-button" onClick={onAddNote}>
        <Plus aria-hidden="true" />
        Adicionar nota
      </button>
    </section>
  );
}
