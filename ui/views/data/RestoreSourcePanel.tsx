import { RotateCcw, Upload } from "lucide-react";
import { JsonTextArea, isBlank } from "../../shell/JsonTextArea";
import { FileChooser } from "../../shell/FileChooser";
import { FILE_DROP_HINT, useFileDrop } from "../../shell/useFileDrop";

interface RestoreSourcePanelProps {
  text: string;
  chosenName: string;
  error: string;
  busy: boolean;
  onFile: (file: File | undefined) => void;
  onEdit: (text: string) => void;
  onValidate: () => void;
}

export const DATA_ERROR_ID = "data-error";

/** A backup chosen from disk or pasted, validated into a preview. */
export function RestoreSourcePanel({
  text,
  chosenName,
  error,
  busy,
  onFile,
  onEdit,
  onValidate,
}: RestoreSourcePanelProps) {
  const drop = useFileDrop(onFile, busy);
  return (
    <section className="panel" aria-labelledby="restore-source-title">
      <header className="panel-header">
        <h2 className="panel-title" id="restore-source-title">
          <RotateCcw aria-hidden="true" />
          Restaurar ou migrar dados
        </h2>
      </header>
      <div
        className={
          drop.over ? "panel-body data-panel-body file-drop-over" : "panel-body data-panel-body"
        }
        {...drop.dropProps}
      >
        <p className="data-note">
          A restauração substitui todo o workspace atual. Para acrescentar apenas disciplinas,
          tarefas ou materiais, use Importar dados. Aceitamos backups completos do Ivra e o
          documento original do navegador.
        </p>
        <FileChooser
          id="backup-file"
          label="Arquivo de backup"
          disabled={busy}
          hint={FILE_DROP_HINT}
          onFile={onFile}
        />
        {chosenName !== "" && (
          <p className="caption backup-chosen">Arquivo selecionado: {chosenName}</p>
        )}
        <div className="field">
          <label htmlFor="backup-text">JSON do backup</label>
          <JsonTextArea
            id="backup-text"
            className="backup-json"
            rows={9}
            placeholder="Cole um backup completo do Ivra."
            value={text}
            disabled={busy}
            aria-invalid={error !== ""}
            aria-describedby={error !== "" ? DATA_ERROR_ID : undefined}
            onChange={onEdit}
          />
        </div>
        <div>
          <button
            type="button"
            className="button"
            disabled={busy || isBlank(text)}
            onClick={onValidate}
          >
            <Upload aria-hidden="true" />
            Validar backup
          </button>
        </div>
      </div>
    </section>
  );
}
