import type { Resource } from "../../../model";
import { draftOf, type DraftMap, type EditableValue } from "./draftStore";

export type SubjectFilter = "all" | "none" | (string & {});
export type TypeFilter = "all" | "note" | "link";

export interface Filters {
  search: string;
  subject: SubjectFilter;
  type: TypeFilter;
}

export const NO_FILTERS: Filters = { search: "", subject: "all", type: "all" };

export function storedValue(resource: Resource): EditableValue {
  const { title, type, content, url, subjectId } = resource;
  return { title, type, content, url, subjectId };
}

/** What the list and the editor show: the draft's value when there is one. */
export function shownValue(resource: Resource, drafts: DraftMap): EditableValue {
  return draftOf(drafts, resource.id)?.value ?? storedValue(resource);
}

export function sameValue(a: EditableValue, b: EditableValue): boolean {
  return (
    a.title === b.title &&
    a.type === b.type &&
    a.content === b.content &&
    a.url === b.url &&
    a.subjectId === b.subjectId
  );
}

const EXCERPT_LENGTH = 95;
const MARKUP = /[#*_`>[\]]/g;

/** The list's short text: content without Markdown marks, else the address, else a default. */
export function excerptOf(value: EditableValue): string {
  // Only the head of a long note is looked at: the excerpt never needs more.
  const head = value.content.slice(0, 4096).replace(MARKUP, "");
  const cleaned =
    head.length >= EXCERPT_LENGTH || value.content.length <= 4096
      ? head
      : value.content.replace(MARKUP, "");
  // Characters, not UTF-16 units, so a cut never splits an emoji.
  const excerpt = [...cleaned.slice(0, EXCERPT_LENGTH * 2)].slice(0, EXCERPT_LENGTH).join("");
  if (excerpt !== "") return excerpt;
  return value.url !== "" ? value.url : "Sem conteúdo.";
}

export function titleOrDefault(title: string): string {
  return title === "" ? "Nota sem título" : title;
}

export function countLabel(count: number): string {
  return count === 1 ? "1 material" : `${count} materiais`;
}

function lowerPtBr(text: string): string {
  return text.toLocaleLowerCase("pt-BR");
}

/** Stored materials newest first by `updatedAt`, compared as text. */
export function newestFirst(resources: readonly Resource[]): Resource[] {
  return [...resources].sort((a, b) =>
    a.updatedAt < b.updatedAt ? 1 : a.updatedAt > b.updatedAt ? -1 : 0,
  );
}

/** The materials that pass the filters, in the order given, as they are shown. */
export function filterMaterials(
  ordered: readonly Resource[],
  drafts: DraftMap,
  filters: Filters,
): Resource[] {
  const needle = lowerPtBr(filters.search);
  return ordered.filter((resource) => {
    const value = shownValue(resource, drafts);
    if (filters.subject === "none" && value.subjectId !== null) return false;
    if (filters.subject !== "all" && filters.subject !== "none") {
      if (value.subjectId !== filters.subject) return false;
    }
    if (filters.type !== "all" && value.type !== filters.type) return false;
    if (needle === "") return true;
    return lowerPtBr(`${value.title} ${value.content} ${value.url}`).includes(needle);
  });
}
