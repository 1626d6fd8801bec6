import { useEffect, useMemo, useRef, useState } from "react";
import {
  importTemplateText,
  parseImportText,
  previewImport,
  type ImportFile,
  type ImportPreview,
  type ImportType,
} from "../../../model";
import { useStudy } from "../../../session";
import type { ViewProps } from "../../shell/navigation";
import { PageHeading } from "../../shell/PageHeading";
import { readTextFile } from "../../shell/textFiles";
import { ImportModelPanel } from "./ImportModelPanel";
import { ImportPreviewPanel, itemsSentence } from "./ImportPreviewPanel";
import { SpokenStatus } from "../../shell/SpokenStatus";
import { revealElement } from "../../shell/revealElement";
import { ImportSourcePanel } from "./ImportSourcePanel";
import { ImportSuccessPanel } from "./ImportSuccessPanel";
import { ImportTabs } from "./ImportTabs";
import { FILE_READ_FAILED, IMPORT_REFUSED, importErrorText } from "./importKinds";

const EMPTY_TEXTS: Record<ImportType, string> = { curriculum: "", tasks: "", resources: "" };

type PreviewOutcome = { preview: ImportPreview } | { error: string };

interface ImportSuccess {
  kind: ImportType;
  items: number;
}

/** Adds a curriculum, tasks or notes from an import file, after a preview of what it adds. */
export function ImportView({ navigate, target }: ViewProps) {
  const { data, error: storageError, dispatch } = useStudy();
  const [kind, setKind] = useState<ImportType>(target?.importKind ?? "curriculum");
  const [texts, setTexts] = useState(EMPTY_TEXTS);
  const [validated, setValidated] = useState<ImportFile | null>(null);
  const [error, setError] = useState("");
  const [success, setSuccess] = useState<ImportSuccess | null>(null);
  const [importing, setImporting] = useState(false);
  // A file read that ends after a newer choice, edit or tab switch finds another generation.
  const generation = useRef(0);
  const importRunning = useRef(false);
  const kindRef = useRef(kind);
  const previewRef = useRef<HTMLElement>(null);
  const revealPreview = useRef(false);

  useEffect(() => {
    kindRef.current = kind;
  }, [kind]);

  // A navigation that names another kind opens its tab, as a tab switch would.
  useEffect(() => {
    const wanted = target?.importKind;
    if (wanted === undefined || wanted === kindRef.current) return;
    generation.current += 1;
    setValidated(null);
    setError("");
    setSuccess(null);
    setKind(wanted);
  }, [target]);

  function reset() {
    generation.current += 1;
    setValidated(null);
    setError("");
    setSuccess(null);
  }

  function selectKind(next: ImportType) {
    // The tab already shown: nothing switches, so the preview or the result stays.
    if (next === kind) return;
    reset();
    setKind(next);
  }

  function setTextOf(of: ImportType, text: string) {
    setTexts((current) => ({ ...current, [of]: text }));
  }

  function edit(text: string, of = kind) {
    reset();
    setTextOf(of, text);
  }

  function applyTemplate() {
    reset();
    setTextOf(kind, importTemplateText(kind));
  }

  async function chooseFile(file: File | undefined) {
    if (!file) return;
    reset();
    const mine = generation.current;
    const of = kind;
    try {
      const text = await readTextFile(file);
      // The text changes as an edit would change it: a preview validated meanwhile from the
      // text before is dropped with it.
      if (generation.current === mine) edit(text, of);
    } catch {
      if (generation.current === mine) setError(FILE_READ_FAILED);
    }
  }

  function validate() {
    revealPreview.current = true;
    setValidated(null);
    setError("");
    setSuccess(null);
    try {
      const file = parseImportText(texts[kind], kind);
      previewImport(data, file);
      setValidated(file);
    } catch (reason) {
      setError(importErrorText(reason));
    }
  }

  async function runImport() {
    if (validated === null || importRunning.current) return;
    importRunning.current = true;
    setImporting(true);
    setError("");
    const file = validated;
    const importedKind = kind;
    try {
      const { totalItems } = previewImport(data, file);
      const applied = await dispatch({ type: "workspace.import", payload: file });
      setValidated(null);
      if (applied) setSuccess({ kind: importedKind, items: totalItems });
      else setError(IMPORT_REFUSED);
    } catch (reason) {
      setValidated(null);
      setError(importErrorText(reason));
    } finally {
      importRunning.current = false;
      setImporting(false);
    }
  }

  // Worked out again whenever the document changes, so a preview that stopped fitting shows why.
  const outcome = useMemo<PreviewOutcome | null>(() => {
    if (validated === null) return null;
    try {
      return { preview: previewImport(data, validated) };
    } catch (reason) {
      return { error: importErrorText(reason) };
    }
  }, [data, validated]);

  const shownError = error !== "" ? error : outcome && "error" in outcome ? outcome.error : "";

  // The preview lies under the two columns, often below the window: a validation brings it in.
  useEffect(() => {
    if (!revealPreview.current || validated === null) return;
    revealPreview.current = false;
    revealElement(previewRef.current, "nearest");
  }, [validated]);

  return (
    <div className="import-view">
      <PageHeading
        title="Importar dados"
        description="Use um arquivo JSON ou cole o conteúdo para acrescentar dados ao seu workspace."
      />
      <ImportTabs kind={kind} disabled={importing} onSelect={selectKind} />
      <div
        className="import-panel"
        id="import-panel"
        role="tabpanel"
        aria-labelledby={`import-tab-${kind}`}
      >
        <p className="import-notice">
          A importação acrescenta dados e preserva o conteúdo existente. Importar o mesmo arquivo
          novamente pode criar cópias de tópicos, tarefas e materiais. Disciplinas são vinculadas
          pelo nome.
        </p>
        <div className="import-columns">
          <ImportSourcePanel
            text={texts[kind]}
            error={shownError}
            importing={importing}
            onFile={(file) => void chooseFile(file)}
            onEdit={edit}
            onValidate={validate}
            onUseTemplate={applyTemplate}
          />
          <ImportModelPanel kind={kind} />
        </div>
        <SpokenStatus
          text={
            outcome && "preview" in outcome
              ? `Prévia da importação pronta. ${itemsSentence(outcome.preview.totalItems)}`
              : ""
          }
        />
        {outcome && "preview" in outcome && (
          <ImportPreviewPanel
            ref={previewRef}
            preview={outcome.preview}
            importing={importing}
            onImport={() => void runImport()}
          />
        )}
        {success && (
          <ImportSuccessPanel
            kind={success.kind}
            items={success.items}
            storageError={storageError !== null}
            navigate={navigate}
          />
        )}
      </div>
    </div>
  );
}
