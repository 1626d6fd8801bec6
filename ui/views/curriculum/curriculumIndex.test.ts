import { describe, expect, it } from "vitest";
import {
  applyAction,
  createEmptyWorkspace,
  subjectProgress,
  subtreeProgress,
  type CurriculumNode,
  type Workspace,
  type WorkspaceAction,
} from "../../../model";
import { node, sampleWorkspace, subject } from "../../../model/testing/workspaceFixture";
import { indexCurriculum, type CurriculumIndex } from "./curriculumIndex";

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

/** Fails unless the index shows exactly what the model's progress helpers give for `nodes`. */
function expectAgreement(index: CurriculumIndex, nodes: readonly CurriculumNode[]) {
  for (const subjectId of ["a", "b", "mat", "fis", "none"]) {
    const curriculum = index.subject(subjectId);
    expect(curriculum.progress).toEqual(subjectProgress(nodes, subjectId));
    const own = nodes.filter((n) => n.subjectId === subjectId);
    expect(curriculum.topics).toEqual(own.filter((n) => n.parentId === null));
    for (const node of own) {
      expect(curriculum.node(node.id)).toBe(node);
      expect(curriculum.nodeProgress(node.id)).toEqual(subtreeProgress(nodes, node.id));
      if (node.parentId === null) {
        expect(curriculum.children(node.id)).toEqual(own.filter((n) => n.parentId === node.id));
      }
    }
  }
}

describe("indexCurriculum", () => {
  it.each([
    ["sample workspace", sampleWorkspace().nodes],
    ["varied shapes", variedNodes()],
  ])("counts as the model's progress helpers do (%s)", (_name, nodes) => {
    expectAgreement(indexCurriculum(nodes), nodes);
  });

  it("stays right when each next index is derived from the previous one", () => {
    const actions: WorkspaceAction[] = [
      { type: "node.toggle", id: "a3", completed: true },
      { type: "node.toggle", id: "a3.1", completed: false },
      { type: "node.save", id: "b2.0", node: { title: "Novo", subjectId: "b", parentId: "b2" } },
      { type: "node.save", node: { title: "Mais um", subjectId: "a", parentId: "a0" } },
      { type: "node.toggle", id: "a0", completed: false },
      { type: "node.delete", id: "b3" },
      { type: "node.toggle", id: "b1", completed: true },
    ];
    let workspace: Workspace = {
      ...createEmptyWorkspace(),
      subjects: [subject("a"), subject("b")],
      nodes: variedNodes(),
    };
    let index = indexCurriculum(workspace.nodes);
    const untouched = index.subject("b");
    for (const action of actions) {
      workspace = applyAction(workspace, action);
      index = indexCurriculum(workspace.nodes, index);
      expectAgreement(index, workspace.nodes);
      if (action === actions[1]) expect(index.subject("b")).toBe(untouched);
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
    const curriculum = indexCurriculum(nodes).subject("s");
    expect(curriculum.progress).toEqual(subject);
    expect(curriculum.nodeProgress("t")).toEqual(topic);
  });

  it("gives a subject without contents 0 of 0 at 0 %", () => {
    expect(indexCurriculum([]).subject("none").progress).toEqual({
      completed: 0,
      total: 0,
      percent: 0,
    });
  });
});
