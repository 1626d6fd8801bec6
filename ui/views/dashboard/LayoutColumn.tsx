import { useDroppable } from "@dnd-kit/core";
import { SortableContext } from "@dnd-kit/sortable";
import type { ReactNode } from "react";
import type { DashboardBlock } from "../../../model";
import { LayoutBlock } from "./LayoutBlock";
import { COLUMN_LABELS, type ColumnId } from "./layoutModel";

// The preview re-renders blocks in their new order, so the list strategy shifts nothing itself.
const keepInPlace = () => null;

interface LayoutColumnProps {
  column: ColumnId;
  blocks: readonly DashboardBlock[];
  highlighted: boolean;
  saving: boolean;
  panels: Readonly<Record<DashboardBlock, ReactNode>>;
}

export function LayoutColumn({ column, blocks, highlighted, saving, panels }: LayoutColumnProps) {
  const { setNodeRef } = useDroppable({ id: column });
  const classes = ["layout-column", column, highlighted ? "drop-target" : ""].join(" ").trim();
  return (
    <section
      ref={setNodeRef}
      className={classes}
      aria-label={COLUMN_LABELS[column]}
      aria-busy={saving}
    >
      <SortableContext id={column} items={[...blocks]} strategy={keepInPlace}>
        {blocks.map((block) => (
          <LayoutBlock key={block} block={block} saving={saving}>
            {panels[block]}
          </LayoutBlock>
        ))}
      </SortableContext>
      {blocks.length === 0 && <p className="layout-empty">Arraste um bloco para esta coluna.</p>}
    </section>
  );
}
