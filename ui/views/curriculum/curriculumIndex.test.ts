import { describe, expect, it } from "vitest";
import { subjectProgress, subtreeProgress, type CurriculumNode } from "../../../model";
import { node, sampleWorkspace } from "../../../model/testing/workspaceFixture";
import { indexCurriculum } from "./curriculumIndex";

function done(id: string, subjectId: string, parentId: string | null = null): CurriculumNode {
  return node(id, subjectId, parentId, true);
}

/** Two subjects of varied shapes: bare topics, topics with subtopics, a done topic over open ones. */
function variedNodes(): CurriculumNode[] {
  const nodes: CurriculumNode[] = [];
  for (const subjectId of ["a", "b"]) {
    for (let t = 0; t < 7; t += 1) {
      const topicId = `${subjectId}${t}`;
      nodes.push(node(topicId, subjectId, null, t % 3 === 0));
      for (let s = 0; s < t % 4; s += 1) {
        nodes.push(node(`${topicId}.${s}`, subjectId, topicId, (t + s) % 2 === 0));
      }
    }
  }
  return nodes;
}

describe("indexCurriculum", () => {
  it.each([
    ["sample workspace", sampleWorkspace().nodes],
    ["varied shapes", variedNodes()],
  ])("counts as the model's progress helpers do (%s)", (_name, nodes) => {
    const index = indexCurriculum(nodes);
    for (const subjectId of new Set(nodes.map((n) => n.subjectId))) {
      expect(index.subjectProgress(subjectId)).toEqual(subjectProgress(nodes, subjectId));
    }
    for (const { id } of nodes) {
      expect(index.nodeProgress(id)).toEqual(subtreeProgress(nodes, id));
    }
  });

  it.each([
    {
      name: "one of two subtopics done counts 1 of 2, not 1 of 3",
      nodes: [node("t", "s"), done("a", "s", "t"), node("b", "s", "t")],
      subject: { completed: 1, total: 2, percent: 50 },
      topic: { completed: 1, total: 2, percent: 50 },
    },
    {
      name: "a done topic counts through a newly added subtopic only",
      nodes: [done("t", "s"), node("new", "s", "t")],
      subject: { completed: 0, total: 1, percent: 0 },
      topic: { completed: 0, total: 1, percent: 0 },
    },
    {
      name: "a done topic without subtopics is one final content",
      nodes: [done("t", "s"), node("u", "s")],
      subject: { completed: 1, total: 2, percent: 50 },
      topic: { completed: 1, total: 1, percent: 100 },
    },
    {
      name: "two of three rounds to 67",
      nodes: [node("t", "s"), done("a", "s", "t"), done("b", "s", "t"), node("c", "s", "t")],
      subject: { completed: 2, total: 3, percent: 67 },
      topic: { completed: 2, total: 3, percent: 67 },
    },
  ])("$name", ({ nodes, subject, topic }) => {
    const index = indexCurriculum(nodes);
    expect(index.subjectProgress("s")).toEqual(subject);
    expect(index.nodeProgress("t")).toEqual(topic);
  });

  it("gives a subject without contents 0 of 0 at 0 %", () => {
    expect(indexCurriculum([]).subjectProgress("none")).toEqual({
      completed: 0,
      total: 0,
      percent: 0,
    });
  });
});
