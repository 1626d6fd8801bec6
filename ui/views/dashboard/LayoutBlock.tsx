import {
  defaultAnimateLayoutChanges,
  useSortable,
  type AnimateLayoutChanges,
} from "@dnd-kit/sortable";
import { CSS } from "@dnd-kit/utilities";
import { Move } from "lucide-react";
import type { ReactNode } from "react";
import type { DashboardBlock } from "../../../model";
import { BLOCK_LABELS } from "./layoutModel";

const SLIDE = { duration: 150, easing: "ease" };

// The preview already holds the new order, so every change of place slides, during a drag too.
const slideOnEveryMove: AnimateLayoutChanges = (args) =>
  defaultAnimateLayoutChanges({ ...args, wasDragging: true });

interface LayoutBlockProps {
  block: DashboardBlock;
  saving: boolean;
  children: ReactNode;
}

export function LayoutBlock({ block, saving, children }: LayoutBlockProps) {
  const label = BLOCK_LABELS[block];
  const {
    setNodeRef,
    setActivatorNodeRef,
    listeners,
    attributes,
    transform,
    transition,
    isDragging,
  } = useSortable({
    id: block,
    disabled: saving,
    transition: SLIDE,
    animateLayoutChanges: slideOnEveryMove,
  });
  // The handle is a real button: its role, name and description are its own.
  const { "aria-describedby": describedBy, tabIndex } = attributes;

  return (
    <section
      ref={setNodeRef}
      role="group"
      aria-label={label}
      className={isDragging ? "layout-block dragging" : "layout-block"}
      style={{ transform: CSS.Translate.toString(transform), transition }}
    >
      <button
        ref={setActivatorNodeRef}
        type="button"
        className="icon-button layout-handle"
        aria-label={`Arrastar bloco ${label}`}
        aria-describedby={describedBy}
        title="Arraste para mover ou ordenar"
        tabIndex={tabIndex}
        disabled={saving}
        data-block-handle={block}
        {...listeners}
      >
        <Move aria-hidden="true" />
      </button>
      {children}
    </section>
  );
}
