import {
  DndContext,
  DragOverlay,
  MouseSensor,
  TouchSensor,
  useSensor,
  useSensors,
} from "@dnd-kit/core";
import { PromptKeyboardSensor } from "../../shell/PromptKeyboardSensor";
import { DRAG_SCROLL_BEHAVIOR } from "../../shell/showBeforeDragScroll";
import { Move, RotateCcw } from "lucide-react";
import { useRef, type ReactNode } from "react";
import type { DashboardBlock, DashboardLayout, WorkspaceAction } from "../../../model";
import { LayoutColumn } from "./LayoutColumn";
import { BLOCK_LABELS, COLUMN_IDS } from "./layoutModel";
import { useRefocusAfterAction } from "../../shell/useRefocusAfterAction";
import { useLayoutDrag } from "./useLayoutDrag";

const INSTRUCTIONS =
  "Para arrastar um bloco, pressione espaço ou Enter. Use as setas para ordenar ou mudar de coluna. Pressione espaço ou Enter para soltar; Escape cancela.";
const KEYBOARD_CODES = {
  start: ["Space", "Enter"],
  cancel: ["Escape"],
  end: ["Space", "Enter", "Tab"],
};

interface LayoutColumnsProps {
  stored: DashboardLayout;
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
  panels: Readonly<Record<DashboardBlock, ReactNode>>;
}

/** The two columns of dashboard blocks, arranged by mouse, touch or keyboard. */
export function LayoutColumns({ stored, dispatch, panels }: LayoutColumnsProps) {
  const root = useRef<HTMLDivElement>(null);
  const drag = useLayoutDrag(stored, dispatch, root);
  const [toolbarRef, markPressed] = useRefocusAfterAction<HTMLDivElement>(drag.saving, stored);
  const sensors = useSensors(
    useSensor(MouseSensor, { activationConstraint: { distance: 6 } }),
    useSensor(TouchSensor, { activationConstraint: { delay: 200, tolerance: 6 } }),
    useSensor(PromptKeyboardSensor, {
      keyboardCodes: KEYBOARD_CODES,
      coordinateGetter: drag.keyboardCoordinates,
      scrollBehavior: DRAG_SCROLL_BEHAVIOR,
    }),
  );

  return (
    <div className="dashboard-layout" ref={root}>
      <div className="layout-toolbar" ref={toolbarRef}>
        <p className="layout-hint">Arraste os blocos pela alça para organizar o painel.</p>
        <button
          type="button"
          className="text-button"
          disabled={drag.saving || drag.active !== null}
          onClick={(event) => {
            markPressed(event.currentTarget);
            void drag.restore();
          }}
        >
          <RotateCcw aria-hidden="true" />
          Restaurar layout
        </button>
      </div>
      <DndContext
        sensors={sensors}
        collisionDetection={drag.collisionDetection}
        accessibility={{
          announcements: drag.announcements,
          screenReaderInstructions: { draggable: INSTRUCTIONS },
          restoreFocus: false,
        }}
        {...drag.handlers}
      >
        <div className="layout-columns">
          {COLUMN_IDS.map((column) => (
            <LayoutColumn
              key={column}
              column={column}
              blocks={drag.shown[column]}
              highlighted={drag.active !== null && drag.overColumn === column}
              saving={drag.saving}
              panels={panels}
            />
          ))}
        </div>
        <DragOverlay dropAnimation={null}>
          {drag.active !== null && (
            <div className="layout-drag-preview" aria-hidden="true">
              <Move />
              {BLOCK_LABELS[drag.active]}
            </div>
          )}
        </DragOverlay>
      </DndContext>
      <p className="layout-status" role="status">
        {drag.saving ? "Atualizando layout…" : drag.feedback}
      </p>
    </div>
  );
}
