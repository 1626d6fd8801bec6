import { memo } from "react";
import type { CurriculumNode, Progress } from "../../../model";
import type { SubjectCurriculum } from "./curriculumIndex";
import { LongList } from "./LongList";
import type { TreeHandlers } from "./treeHandlers";
import { TreeRow } from "./TreeRow";

// Rows (topics and shown subtopics) beyond which only those near the visible part are rendered.
const WINDOW_FROM_ROWS = 120;
const ROW_HEIGHT = 58;
const topicKey = (topic: CurriculumNode) => topic.id;
const topicClass = () => "tree-topic";

interface CurriculumTreeProps {
  curriculum: SubjectCurriculum;
  collapsed: ReadonlySet<string>;
  selectedId: string | null;
  handlers: TreeHandlers;
}

/** The subject's topics, each with its subtopics beneath it unless collapsed. */
export function CurriculumTree({
  curriculum,
  collapsed,
  selectedId,
  handlers,
}: CurriculumTreeProps) {
  const { topics } = curriculum;
  const shownRows = (topic: CurriculumNode) =>
    1 + (collapsed.has(topic.id) ? 0 : curriculum.children(topic.id).length);
  let rows = 0;
  for (const topic of topics) rows += shownRows(topic);

  return (
    <LongList
      items={topics}
      itemKey={topicKey}
      className="curriculum-tree"
      itemClassName={topicClass}
      windowed={rows > WINDOW_FROM_ROWS}
      estimateSize={(topic) => shownRows(topic) * ROW_HEIGHT}
      scroller="page"
      renderItem={(topic) => (
        <TopicItem
          topic={topic}
          subtopics={curriculum.children(topic.id)}
          progress={curriculum.nodeProgress(topic.id)}
          collapsed={collapsed.has(topic.id)}
          selectedId={selectedId}
          handlers={handlers}
        />
      )}
    />
  );
}

interface TopicItemProps {
  topic: CurriculumNode;
  subtopics: readonly CurriculumNode[];
  progress: Progress;
  collapsed: boolean;
  selectedId: string | null;
  handlers: TreeHandlers;
}

/** A subtopic is always a final content: its own flag is its progress. */
function subtopicProgress(node: CurriculumNode): Progress {
  return node.completed
    ? { completed: 1, total: 1, percent: 100 }
    : { completed: 0, total: 1, percent: 0 };
}

function sameNodes(a: readonly CurriculumNode[], b: readonly CurriculumNode[]): boolean {
  return a.length === b.length && a.every((node, i) => node === b[i]);
}

/**
 * A topic and its subtopics. Unchanged records keep their identity across documents, so a tick
 * re-renders only the topic it touched.
 */
const TopicItem = memo(
  function TopicItem(props: TopicItemProps) {
    const { topic, subtopics, progress, collapsed, selectedId, handlers } = props;
    const hasChildren = subtopics.length > 0;
    return (
      <>
        <TreeRow
          node={topic}
          depth={0}
          progress={progress}
          hasChildren={hasChildren}
          collapsed={collapsed}
          selected={topic.id === selectedId}
          handlers={handlers}
        />
        {hasChildren && !collapsed && (
          <ul className="tree-children">
            {subtopics.map((node) => (
              <li key={node.id}>
                <TreeRow
                  node={node}
                  depth={1}
                  progress={subtopicProgress(node)}
                  hasChildren={false}
                  collapsed={false}
                  selected={node.id === selectedId}
                  handlers={handlers}
                />
              </li>
            ))}
          </ul>
        )}
      </>
    );
  },
  (before, after) =>
    before.topic === after.topic &&
    before.collapsed === after.collapsed &&
    before.handlers === after.handlers &&
    before.progress.completed === after.progress.completed &&
    before.progress.total === after.progress.total &&
    sameNodes(before.subtopics, after.subtopics) &&
    selectionWithin(before) === selectionWithin(after),
);

/** The selected id when it is this topic or one of its subtopics, else null. */
function selectionWithin({ topic, subtopics, selectedId }: TopicItemProps): string | null {
  if (selectedId === null) return null;
  const within = topic.id === selectedId || subtopics.some((node) => node.id === selectedId);
  return within ? selectedId : null;
}
