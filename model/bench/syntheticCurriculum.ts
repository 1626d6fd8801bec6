import { createEmptyWorkspace } from "../document/defaults";
import type { Workspace } from "../document/types";
import { SUBJECT_NAMES, TOPIC_WORDS, seededRandom } from "./syntheticWorkspace";

export interface CurriculumShape {
  subjects: number;
  topicsPerSubject: number;
  subtopicsPerTopic: number;
}

/**
 * A valid workspace holding only a curriculum of the given shape, about a third of it done, for
 * measuring the views that show subjects and their contents. The same shape gives the same
 * document.
 */
export function syntheticCurriculum(shape: CurriculumShape): Workspace {
  const random = seededRandom(shape.subjects * 7919 + shape.topicsPerSubject);
  let counter = 0;
  const newId = () => {
    counter += 1;
    return `7a1e3c55-0d2b-4f6a-8c9e-${counter.toString(16).padStart(12, "0")}`;
  };
  const workspace = createEmptyWorkspace();
  for (let s = 0; s < shape.subjects; s += 1) {
    const subjectId = newId();
    workspace.subjects.push({
      id: subjectId,
      title: `${SUBJECT_NAMES[s % SUBJECT_NAMES.length]} ${s + 1}`,
      description: "Disciplina do semestre, com provas bimestrais e listas semanais.",
      color: (["forest", "amber", "slate"] as const)[s % 3],
      createdAt: "2025-02-03T12:00:00.000Z",
    });
    for (let t = 0; t < shape.topicsPerSubject; t += 1) {
      const topicId = newId();
      const topicTitle = `${TOPIC_WORDS[(s + t) % TOPIC_WORDS.length]} ${t + 1}`;
      workspace.nodes.push({
        id: topicId,
        subjectId,
        parentId: null,
        title: topicTitle,
        completed: random() < 0.3,
      });
      for (let k = 0; k < shape.subtopicsPerTopic; k += 1) {
        workspace.nodes.push({
          id: newId(),
          subjectId,
          parentId: topicId,
          title: `${topicTitle}.${k + 1} — exercícios de fixação`,
          completed: random() < 0.35,
        });
      }
    }
  }
  return workspace;
}
