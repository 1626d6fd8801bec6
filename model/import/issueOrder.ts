/**
 * Members in the order they are written in every import form (version, type, then the list; in a
 * record its title first). No two records place the same pair of members in opposite order, so one
 * list serves them all.
 */
const MEMBER_ORDER = [
  "version",
  "type",
  "subjects",
  "tasks",
  "resources",
  "title",
  "description",
  "content",
  "url",
  "subject",
  "color",
  "topics",
  "completed",
  "subtopics",
  "priority",
  "status",
  "dueDate",
  "tags",
  "kind",
];

type IssuePath = readonly PropertyKey[];

function rank(segment: PropertyKey): number {
  if (typeof segment === "number") return segment;
  const index = MEMBER_ORDER.indexOf(String(segment));
  return index === -1 ? MEMBER_ORDER.length : index;
}

/** File order: an object before its members, members in form order, list items by position. */
export function compareIssuePaths(a: IssuePath, b: IssuePath): number {
  const shared = Math.min(a.length, b.length);
  for (let i = 0; i < shared; i++) {
    if (a[i] !== b[i]) return rank(a[i]) - rank(b[i]);
  }
  return a.length - b.length;
}

/** The issues sorted into file order; issues at the same path keep the order they were found in. */
export function inFileOrder<Issue extends { path: IssuePath }>(issues: readonly Issue[]): Issue[] {
  return [...issues].sort((a, b) => compareIssuePaths(a.path, b.path));
}
