import { Download } from "lucide-react";
import { IMPORT_FIELD_NOTES, importTemplateText, type ImportType } from "../../../model";
import { downloadTextFile } from "../../shell/textFiles";
import { importKind } from "./importKinds";

/** The template of the current kind with its field notes, offered for download. */
export function ImportModelPanel({ kind }: { kind: ImportType }) {
  const template = importTemplateText(kind);

  return (
    <section className="panel import-model" aria-labelledby="import-model-title">
      <header className="panel-header">
        <h2 className="panel-title" id="import-model-title">
          Modelo: {importKind(kind).title}
        </h2>
        <div className="panel-actions">
          <button
            type="button"
            className="button small"
            onClick={() => downloadTextFile(template, `ivra-${kind}-modelo.json`)}
          >
            <Download aria-hidden="true" />
            Baixar modelo
          </button>
        </div>
      </header>
      <div className="panel-body import-model-body">
        <pre className="import-template" role="region" aria-label="Modelo JSON" tabIndex={0}>
          {template}
        </pre>
        <dl className="import-notes">
          {IMPORT_FIELD_NOTES[kind].map((note) => (
            <div key={note.name}>
              <dt>{note.name}</dt>
              <dd>{note.description}</dd>
            </div>
          ))}
        </dl>
      </div>
    </section>
  );
}
