import { FileJson } from "lucide-react";
import { JsonTextArea, isBlank } from "../../shell/JsonTextArea";
import { FileChooser } from "../../shell/FileChooser";
import { FILE_DROP_HINT, useFileDrop } from "../../shell/useFileDrop";

interface ImportSourcePanelProps {
  text: string;
  error: string;
  importing: boolean;
  onFile: (file: File | undefined) => void;
  onEdit: (text: string) => void;
  onValidate: () => void;
  onUseTemplate: () => void;
}

export const SOURCE_ERROR_ID = "import-source-error";

/** The file chooser and the pasted text of the current tab, with its validation error. */
export function ImportSourcePanel({
  text,
  error,
  importing,
  onFile,
  onEdit,
  onValidate,
  onUseTemplate,
}: ImportSourcePanelProps) {
  const hasError = error !== "";
  const drop = useFileDrop(onFile, importing);

  return (
    <section className="panel import-source" aria-labelledby="import-source-title">
      <header className="panel-header">
        <h2 className="panel-title" id="import-source-title">
          <FileJson aria-hidden="true" />
          Dados para importar
        </h2>
      </header>
      <div
        className={
          drop.over
            ? "panel-body import-source-body file-drop-over"
            : "panel-body import-source-body"
        }
        {...drop.dropProps}
      >
        <FileChooser
          id="import-file"
          label="Arquivo JSON"
          disabled={importing}
          hint={FILE_DROP_HINT}
          onFile={onFile}
        />
        <div className="field">
          <label htmlFor="import-text">Conteúdo JSON</label>
          <JsonTextArea
            id="import-text"
            className="import-text"
            rows={18}
            placeholder="Cole aqui um JSON seguindo o modelo ao lado."
            value={text}
            disabled={importing}
            aria-invalid={hasError}
            aria-describedby={hasError ? SOURCE_ERROR_ID : undefined}
            onChange={onEdit}
          />
        </div>
        <div className="import-source-actions">
          <button
            type="button"
            className="button primary"
            disabled={importing || isBlank(text)}
            onClick={onValidate}
          >
            Validar JSON
          </button>
          <button type="button" className="button" disabled={importing} onClick={onUseTemplate}>
            Usar modelo
          </button>
        </div>
        {hasError && (
          // Focusable so a long list of problems can be scrolled from the keyboard.
          <div id={SOURCE_ERROR_ID} className="import-error" role="alert" tabIndex={0}>
            {error}
          </div>
        )}
      </div>
    </section>
  );
}
