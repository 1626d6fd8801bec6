import type { DashboardBlock, DashboardLayout, Settings } from "../../../model";

export type ColumnId = keyof DashboardLayout;

/** The columns, left to right. */
export const COLUMN_IDS: readonly ColumnId[] = ["primary", "secondary"];

export const COLUMN_LABELS: Readonly<Record<ColumnId, string>> = {
  primary: "Coluna principal",
  secondary: "Coluna secundária",
};

export const BLOCK_LABELS: Readonly<Record<DashboardBlock, string>> = {
  agenda: "Agenda",
  curriculum: "Currículo",
  activity: "Atividade",
  resources: "Materiais recentes",
  focus: "Tempo de estudo",
};

export const DEFAULT_LAYOUT: DashboardLayout = {
  primary: ["agenda", "curriculum"],
  secondary: ["activity", "resources", "focus"],
};

export function storedLayout(settings: Settings): DashboardLayout {
  return settings.dashboardLayout ?? DEFAULT_LAYOUT;
}

export function isColumnId(id: unknown): id is ColumnId {
  return id === "primary" || id === "secondary";
}

export function isBlockId(id: unknown): id is DashboardBlock {
  return typeof id === "string" && id in BLOCK_LABELS;
}

/** The column an identifier means: the column itself, or the one holding the block. */
export function locateColumn(layout: DashboardLayout, id: unknown): ColumnId | null {
  if (isColumnId(id)) return id;
  return COLUMN_IDS.find((column) => layout[column].some((block) => block === id)) ?? null;
}

/**
 * Takes `block` out of its column and puts it into `column` before `before`, or at the end when
 * `before` is null or not in that column. Gives the layout back unchanged when the block is in no
 * column or `before` is the block itself.
 */
export function moveBlock(
  layout: DashboardLayout,
  block: DashboardBlock,
  column: ColumnId,
  before: DashboardBlock | null,
): DashboardLayout {
  const from = locateColumn(layout, block);
  if (from === null || before === block) return layout;
  const next: DashboardLayout = {
    primary: layout.primary.filter((item) => item !== block),
    secondary: layout.secondary.filter((item) => item !== block),
  };
  const target = next[column];
  const place = before === null ? -1 : target.indexOf(before);
  target.splice(place === -1 ? target.length : place, 0, block);
  return next;
}

export function sameArrangement(a: DashboardLayout, b: DashboardLayout): boolean {
  return COLUMN_IDS.every(
    (column) =>
      a[column].length === b[column].length &&
      a[column].every((block, index) => b[column][index] === block),
  );
}
