import { memo } from "react";
import { FileText, Link2 } from "lucide-react";
import { formatShortDate, type Resource, type Subject } from "../../../model";
import type { EditableValue } from "./draftStore";
import { excerptOf, titleOrDefault } from "./materialList";

interface MaterialRowProps {
  resource: Resource;
  value: EditableValue;
  subject: Subject | undefined;
  selected: boolean;
  onChoose: (id: string) => void;
}

/** One material in the list; typing in another material leaves it untouched. */
export const MaterialRow = memo(function MaterialRow({
  resource,
  value,
  subject,
  selected,
  onChoose,
}: MaterialRowProps) {
  const Icon = value.type === "link" ? Link2 : FileText;
  return (
    <button
      type="button"
      className={selected ? "resource-item selected" : "resource-item"}
      aria-pressed={selected}
      onClick={() => onChoose(resource.id)}
    >
      <span className="resource-item-title">
        <Icon aria-hidden="true" />
        <span>{titleOrDefault(value.title)}</span>
      </span>
      <span className="resource-item-excerpt">{excerptOf(value)}</span>
      <span className="resource-item-meta">
        {subject && (
          <>
            <span className="subject-color" data-color={subject.color} aria-hidden="true" />
            <span className="resource-item-subject">{subject.title}</span>
            <span aria-hidden="true">·</span>
          </>
        )}
        <span>{formatShortDate(resource.updatedAt)}</span>
      </span>
    </button>
  );
});
