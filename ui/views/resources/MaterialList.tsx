import { useRef, type ReactNode } from "react";
import { useVirtualizer } from "@tanstack/react-virtual";
import type { Resource, Subject } from "../../../model";
import type { DraftMap } from "./draftStore";
import { countLabel, shownValue } from "./materialList";
import { MaterialRow } from "./MaterialRow";

/** Past this many rows only the visible ones are rendered. */
const WINDOWED_FROM = 80;

interface MaterialListProps {
  materials: readonly Resource[];
  drafts: DraftMap;
  subjects: ReadonlyMap<string, Subject>;
  selectedId: string | null;
  onChoose: (id: string) => void;
  /** Shown in place of the rows when no material passes the filters. */
  empty: ReactNode;
}

type RowsProps = Omit<MaterialListProps, "empty">;

function row(props: RowsProps, resource: Resource) {
  const value = shownValue(resource, props.drafts);
  return (
    <MaterialRow
      resource={resource}
      value={value}
      subject={value.subjectId === null ? undefined : props.subjects.get(value.subjectId)}
      selected={resource.id === props.selectedId}
      onChoose={props.onChoose}
    />
  );
}

function AllRows(props: RowsProps) {
  return (
    <div className="resource-scroll">
      {props.materials.map((resource) => (
        <div key={resource.id}>{row(props, resource)}</div>
      ))}
    </div>
  );
}

function WindowedRows(props: RowsProps) {
  const scroller = useRef<HTMLDivElement>(null);
  // The virtualizer's functions change under it; this component is not memoised for that reason.
  // eslint-disable-next-line react-hooks/incompatible-library
  const virtualizer = useVirtualizer({
    count: props.materials.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => 104,
    overscan: 6,
    getItemKey: (index) => props.materials[index].id,
  });
  return (
    <div className="resource-scroll" ref={scroller}>
      <div className="resource-window" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => (
          <div
            key={item.key}
            data-index={item.index}
            ref={virtualizer.measureElement}
            className="resource-window-row"
            style={{ transform: `translateY(${item.start}px)` }}
          >
            {row(props, props.materials[item.index])}
          </div>
        ))}
      </div>
    </div>
  );
}

/** The list pane: its count and one button per material that passes the filters. */
export function MaterialList({ empty, ...rows }: MaterialListProps) {
  return (
    <section className="resource-list" aria-label="Lista de materiais">
      <header className="resource-list-header">
        <span className="caption">Materiais</span>
        <span className="caption">{countLabel(rows.materials.length)}</span>
      </header>
      {rows.materials.length === 0 ? (
        empty
      ) : rows.materials.length >= WINDOWED_FROM ? (
        <WindowedRows {...rows} />
      ) : (
        <AllRows {...rows} />
      )}
    </section>
  );
}
