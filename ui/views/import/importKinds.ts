import type { ImportType } from "../../../model";
import type { ViewId } from "../../shell/navigation";

export interface ImportKind {
  kind: ImportType;
  title: string;
  /** The success panel's button, leading to the view that shows what was imported. */
  openLabel: string;
  view: ViewId;
}

/** The tabs of the import view, in order. */
export const IMPORT_KINDS: readonly ImportKind[] = [
  { kind: "curriculum", title: "Currículo", openLabel: "Abrir currículo", view: "curriculum" },
  { kind: "tasks", title: "Tarefas e marcos", openLabel: "Abrir tarefas", view: "tasks" },
  {
    kind: "resources",
    title: "Notas e recursos",
    openLabel: "Abrir notas e recursos",
    view: "resources",
  },
];

export function importKind(kind: ImportType): ImportKind {
  return IMPORT_KINDS.find((entry) => entry.kind === kind) ?? IMPORT_KINDS[0];
}

export const FILE_READ_FAILED =
  "Arquivo JSON: não foi possível ler este arquivo. Tente selecioná-lo novamente ou cole seu conteúdo abaixo.";

export const IMPORT_REFUSED =
  "A importação não foi concluída. Valide novamente; os dados podem ter mudado em outra aba.";

/** The text shown for a failed validation or import; a StudyImportError gives its lines. */
export function importErrorText(reason: unknown): string {
  return reason instanceof Error
    ? reason.message
    : "Não foi possível ler os dados. Confira o conteúdo e tente novamente.";
}

/** The tab reached from `current` by an arrow, Home or End key; none for other keys. */
export function tabForKey(current: ImportType, key: string): ImportType | null {
  const index = IMPORT_KINDS.findIndex((entry) => entry.kind === current);
  const last = IMPORT_KINDS.length - 1;
  const next: Record<string, number> = {
    ArrowRight: index === last ? 0 : index + 1,
    ArrowLeft: index === 0 ? last : index - 1,
    Home: 0,
    End: last,
  };
  return key in next ? IMPORT_KINDS[next[key]].kind : null;
}
