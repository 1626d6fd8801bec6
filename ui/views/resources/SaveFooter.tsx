import { Check } from "lucide-react";
import type { StorageKind } from "../../../session";
import { draftProblem } from "./draftLifecycle";
import type { DraftRecord } from "./draftStore";

interface SaveFooterProps {
  draft: DraftRecord | undefined;
  type: "note" | "link";
  storageError: boolean;
  storageKind: StorageKind;
  onRetry: () => void;
}

/** The element that says why the last save failed, which describes the field at fault. */
export const SAVE_ERROR_ID = "resource-save-error";

function SavedText({
  storageError,
  storageKind,
}: Pick<SaveFooterProps, "storageError" | "storageKind">) {
  const text = !storageError
    ? "Todas as alterações salvas"
    : storageKind === "desktop"
      ? "Gravação no armazenamento local não confirmada; confira o aviso acima"
      : "Alterações disponíveis nesta aba; confira o aviso acima";
  return (
    <>
      <Check aria-hidden="true" />
      {text}
    </>
  );
}

function fieldError(draft: DraftRecord, storageKind: StorageKind): string {
  const problem = draftProblem(draft.value);
  if (problem === "title") return "O título não pode ficar vazio.";
  if (problem === "url") return "Use um endereço completo http:// ou https://.";
  return storageKind === "desktop"
    ? "Verifique o armazenamento local. Sua edição permanece disponível nesta tela."
    : "Verifique o armazenamento do navegador. Sua edição permanece disponível nesta tela.";
}

/** Where the editor says how far its autosave got, and offers a retry after a failure. */
export function SaveFooter({ draft, type, storageError, storageKind, onRetry }: SaveFooterProps) {
  const status = draft?.status ?? "saved";
  return (
    <>
      <footer className="editor-footer">
        <p role="status" className={`save-status ${status}`}>
          {status === "pending" && "Alterações pendentes"}
          {status === "saving" && "Salvando…"}
          {status === "error" && draft && (
            <>
              Não foi possível salvar
              {/* The reason is spoken with the status; the screen shows it under the footer. */}
              <span className="visually-hidden">. {fieldError(draft, storageKind)}</span>
            </>
          )}
          {status === "saved" && (
            <SavedText storageError={storageError} storageKind={storageKind} />
          )}
        </p>
        {status === "error" ? (
          <button type="button" className="text-button" onClick={onRetry}>
            Tentar salvar
          </button>
        ) : (
          <span className="caption">
            {type === "note"
              ? "Markdown disponível · Salvo automaticamente"
              : "Salvo automaticamente"}
          </span>
        )}
      </footer>
      {draft?.status === "error" && (
        <p id={SAVE_ERROR_ID} className="field-error">
          {fieldError(draft, storageKind)}
        </p>
      )}
    </>
  );
}
