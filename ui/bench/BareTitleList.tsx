import type { Workspace } from "../../model";

export interface VisibleCounts {
  subjects: number;
  rows: number;
}

/**
 * The benchmark's baseline: React rendering only the titles of the items the curriculum view
 * shows (the first subjects, and the first subject's topics each followed by its subtopics).
 */
export function BareTitleList({
  workspace,
  counts,
}: {
  workspace: Workspace;
  counts: VisibleCounts;
}) {
  const shownSubject = workspace.subjects[0]?.id;
  const contents = workspace.nodes.filter((node) => node.subjectId === shownSubject);
  const rows = contents
    .filter((node) => node.parentId === null)
    .flatMap((topic) => [topic, ...contents.filter((node) => node.parentId === topic.id)])
    .slice(0, counts.rows);
  return (
    <div>
      <ul>
        {workspace.subjects.slice(0, counts.subjects).map((subject) => (
          <li key={subject.id}>{subject.title}</li>
        ))}
      </ul>
      <ul>
        {rows.map((node) => (
          <li key={node.id}>{node.title}</li>
        ))}
      </ul>
    </div>
  );
}
