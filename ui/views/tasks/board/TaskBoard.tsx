import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  DndContext,
  DragOverlay,
  MeasuringStrategy,
  MouseSensor,
  TouchSensor,
  useSensor,
  useSensors,
  type Announcements,
} from "@dnd-kit/core";
import { Move } from "lucide-react";
import type { Subject, Task, TaskStatus } from "../../../../model";
import { useStudy } from "../../../../session";
import { BoardColumn } from "./BoardColumn";
import { BOARD_COLUMNS, baseLayout, columnHolding, sameLayout } from "./boardLayout";
import {
  INSTRUCTIONS,
  UPDATING,
  droppedText,
  overText,
  startedText,
  CANCELLED,
} from "./boardTexts";
import { CardFace } from "./CardFace";
import { PromptKeyboardSensor } from "../../../shell/PromptKeyboardSensor";
import { DRAG_SCROLL_BEHAVIOR } from "../../../shell/showBeforeDragScroll";
import { handleOf, useBoardDrag } from "./useBoardDrag";
import { focusIsLost } from "../../../shell/lostFocus";

interface TaskBoardProps {
  tasks: readonly Task[];
  subjects: readonly Subject[];
  visibleIds: ReadonlySet<string>;
  today: string;
  onEdit: (task: Task) => void;
  onDelete: (task: Task) => void;
}

const MEASURING = { droppable: { strategy: MeasuringStrategy.Always } };
// Sensor options keep their identity: new ones would give every card new drag listeners.
const MOUSE = { activationConstraint: { distance: 6 } };
const TOUCH = { activationConstraint: { delay: 200, tolerance: 6 } };

/** The board mode of the tasks view: three status columns whose cards are moved by dragging. */
export function TaskBoard({
  tasks,
  subjects,
  visibleIds,
  today,
  onEdit,
  onDelete,
}: TaskBoardProps) {
  const { dispatch } = useStudy();
  const boardRef = useRef<HTMLDivElement>(null);
  const base = useMemo(() => baseLayout(tasks, visibleIds), [tasks, visibleIds]);
  const tasksById = useMemo(() => new Map(tasks.map((task) => [task.id, task])), [tasks]);
  const subjectTitles = useMemo(
    () => new Map(subjects.map((subject) => [subject.id, subject.title])),
    [subjects],
  );
  const drag = useBoardDrag({ tasks, base, dispatch, boardRef });

  const keyboard = useMemo(
    () => ({ coordinateGetter: drag.keyboardCoordinates, scrollBehavior: DRAG_SCROLL_BEHAVIOR }),
    [drag.keyboardCoordinates],
  );
  const sensors = useSensors(
    useSensor(MouseSensor, MOUSE),
    useSensor(TouchSensor, TOUCH),
    useSensor(PromptKeyboardSensor, keyboard),
  );

  const titleOf = (id: string | number) => tasksById.get(String(id))?.title ?? "";
  const announcements: Announcements = {
    onDragStart: ({ active }) => startedText(titleOf(active.id)),
    // At the start the card is over its own place; saying so would drown the start message.
    onDragOver: ({ active, over }) => {
      if (over?.id === active.id && sameLayout(drag.currentLayout(), base)) return undefined;
      const layout = drag.currentLayout();
      return overText(over === null ? null : (columnHolding(layout, String(over.id)) ?? "todo"));
    },
    onDragEnd: ({ over }) => droppedText(over !== null),
    onDragCancel: () => CANCELLED,
  };

  // A card whose status changes moves to another column as a new element, and the focus its
  // selector had falls to the page: once the card is shown in its new column (the rendering
  // after the stored change), the selector there takes the focus back.
  const [statusMove, setStatusMove] = useState<{ taskId: string } | null>(null);
  const onStatus = useCallback(
    (task: Task, status: TaskStatus) =>
      void dispatch({ type: "task.status", id: task.id, status }).then(
        (stored) => stored && setStatusMove({ taskId: task.id }),
        () => undefined,
      ),
    [dispatch],
  );
  useEffect(() => {
    if (statusMove !== null && focusIsLost()) {
      statusSelectOf(boardRef.current, statusMove.taskId)?.focus();
    }
  }, [statusMove]);
  const active = drag.activeId === null ? undefined : tasksById.get(drag.activeId);
  const activeStatus = active && (columnHolding(drag.layout, active.id) ?? active.status);
  const classes = ["board", drag.activeId !== null && "dragging"].filter(Boolean).join(" ");

  return (
    <div className="task-board">
      <p className="board-hint">
        <span>
          <Move aria-hidden="true" />
          Arraste pela alça para mover e ordenar.
        </span>
        <span className="board-keys">
          Teclado: espaço, setas e espaço para soltar. Esc cancela.
        </span>
      </p>
      <DndContext
        sensors={sensors}
        collisionDetection={drag.collisionDetection}
        measuring={MEASURING}
        accessibility={{
          announcements,
          screenReaderInstructions: { draggable: INSTRUCTIONS },
          restoreFocus: false,
        }}
        onDragStart={drag.start}
        onDragOver={drag.move}
        onDragMove={drag.move}
        onDragEnd={(event) => void drag.drop(event)}
        onDragCancel={drag.cancel}
      >
        <div ref={boardRef} className={classes} aria-busy={drag.busy}>
          {BOARD_COLUMNS.map((status) => (
            <BoardColumn
              key={status}
              status={status}
              ids={drag.layout[status]}
              tasksById={tasksById}
              subjectTitles={subjectTitles}
              today={today}
              highlighted={drag.highlighted === status}
              busy={drag.busy}
              activeId={drag.activeId}
              onEdit={onEdit}
              onDelete={onDelete}
              onStatus={onStatus}
            />
          ))}
        </div>
        <DragOverlay dropAnimation={null} zIndex={1000}>
          {active !== undefined && activeStatus !== undefined && (
            <div className="board-card dragging" aria-hidden="true">
              <CardFace
                task={active}
                status={activeStatus}
                subjectTitle={
                  active.subjectId === null
                    ? "Sem disciplina"
                    : (subjectTitles.get(active.subjectId) ?? "Sem disciplina")
                }
                today={today}
                tools={<Move className="board-overlay-icon" aria-hidden="true" />}
                title={<span className="task-title">{active.title}</span>}
              />
            </div>
          )}
        </DragOverlay>
      </DndContext>
      <p className="board-feedback" role="status">
        {drag.busy ? UPDATING : drag.message}
      </p>
    </div>
  );
}

function statusSelectOf(board: HTMLElement | null, taskId: string) {
  return handleOf(board, taskId)
    ?.closest("li")
    ?.querySelector<HTMLSelectElement>("select.status-select");
}
