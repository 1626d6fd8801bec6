import { Import } from "lucide-react";
import type { Ref } from "react";
import type { ImportPreview } from "../../../model";

const COUNTS: readonly { term: string; count: keyof ImportPreview }[] = [
  { term: "Disciplinas novas", count: "subjectsCreated" },
  { term: "Disciplinas vinculadas", count: "subjectsLinked" },
  { term: "Tópicos", count: "topics" },
  { term: "Subtópicos", count: "subtopics" },
  { term: "Tarefas e marcos", count: "tasks" },
  { term: "Notas e recursos", count: "resources" },
];

export function itemsSentence(totalItems: number): string {
  if (totalItems === 0) return "Não há novos itens para adicionar.";
  return totalItems === 1 ? "1 item será adicionado." : `${totalItems} itens serão adicionados.`;
}

interface ImportPreviewPanelProps {
  ref?: Ref<HTMLElement>;
  preview: ImportPreview;
  importing: boolean;
  onImport: () => void;
}

/** What the validated file would add, and the button that adds it. */
export function ImportPreviewPanel({ ref, preview, importing, onImport }: ImportPreviewPanelProps) {
  return (
    <section ref={ref} className="panel import-preview" aria-label="Prévia da importação">
      <header className="panel-header">
        <h2 className="panel-title">Prévia da importação</h2>
      </header>
      <div className="panel-body">
        <dl className="import-counts">
          {COUNTS.map(({ term, count }) => (
            <div key={count}>
              <dt>{term}</dt>
              <dd className="tabular">{preview[count] as number}</dd>
            </div>
          ))}
        </dl>
        {preview.warnings.length > 0 && (
          <div className="import-warnings" role="note" aria-label="Ajustes de cor">
            <p>Ajustes de cor</p>
            <ul>
              {preview.warnings.map((warning) => (
                <li key={warning}>{warning}</li>
              ))}
            </ul>
          </div>
        )}
      </div>
      <footer className="import-preview-footer">
        <p>{itemsSentence(preview.totalItems)}</p>
        <button
          type="button"
          className="button primary"
          disabled={importing || preview.totalItems === 0}
          onClick={onImport}
        >
          <Import aria-hidden="true" />
          {importing ? "Importando…" : "Importar dados"}
        </button>
      </footer>
    </section>
  );
}
