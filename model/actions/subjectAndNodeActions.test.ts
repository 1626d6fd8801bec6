import { describe, expect, it } from "vitest";
import { parseWorkspace } from "../document/parseWorkspace";
import { NOW, sampleWorkspace, sequentialIds } from "../testing/workspaceFixture";
import { applyAction } from "./applyAction";
import type { WorkspaceAction } from "./types";

const apply = (action: WorkspaceAction, workspace = sampleWorkspace()) =>
  applyAction(workspace, action, NOW, sequentialIds());

describe("subject.save", () => {
  it("creates with a trimmed title, a new id and now; two saves give two revisions", () => {
    const first = apply({
      type: "subject.save",
      subject: { title: "  Química  ", description: " x ", color: "slate" },
    });
    expect(first.subjects.at(-1)).toEqual({
      id: "new-1",
      title: "Química",
      description: " x ",
      color: "slate",
      createdAt: NOW,
    });
    const second = apply(
      {
        type: "subject.save",
        id: "new-1",
        subject: { title: "Química II", description: "", color: "amber" },
      },
      first,
    );
    expect([first.revision, second.revision]).toEqual([5, 6]);
    expect(second.subjects.at(-1)).toMatchObject({
      id: "new-1",
      title: "Química II",
      createdAt: NOW,
    });
    expect(second.subjects[0]).toBe(first.subjects[0]);
    expect(second.tasks).toBe(first.tasks);
  });

  it.each([
    ["an empty title, before the missing subject", "gone", "  ", "Informe um título."],
    ["a missing subject", "gone", "Nome", "Esta disciplina foi removida."],
  ])("refuses %s", (_name, id, title, message) => {
    const action: WorkspaceAction = {
      type: "subject.save",
      id,
      subject: { title, description: "", color: "forest" },
    };
    expect(() => apply(action)).toThrow(message);
  });
});

describe("subject.delete", () => {
  it("removes the curriculum and detaches tasks, materials, sessions and the timer", () => {
    const workspace = sampleWorkspace();
    workspace.timer = { ...workspace.timer, subjectId: "mat", subjectTitle: "Matemática" };
    const result = apply({ type: "subject.delete", id: "mat" }, workspace);
    expect(result.subjects.map((s) => s.id)).toEqual(["fis"]);
    expect(result.nodes.map((n) => n.id)).toEqual(["cin"]);
    expect(result.tasks[0].subjectId).toBeNull();
    expect(result.tasks[2]).toBe(workspace.tasks[2]);
    expect(result.resources[0].subjectId).toBeNull();
    expect(result.sessions[0]).toMatchObject({ subjectId: null, subjectTitle: "Matemática" });
    expect(result.timer).toMatchObject({ subjectId: null, subjectTitle: "Matemática" });
    expect(parseWorkspace(result)).not.toBeNull();
  });

  it("counts a missing id as a change", () => {
    const workspace = sampleWorkspace();
    const result = apply({ type: "subject.delete", id: "none" }, workspace);
    expect(result).not.toBe(workspace);
    expect(result.revision).toBe(workspace.revision + 1);
    expect(result.subjects).toEqual(workspace.subjects);
  });
});

describe("node.save", () => {
  const save = (
    id: string | undefined,
    title: string,
    subjectId: string,
    parentId: string | null,
  ) => apply({ type: "node.save", id, node: { title, subjectId, parentId } });

  it("creates topics and subtopics, not completed", () => {
    expect(save(undefined, " Funções ", "mat", null).nodes.at(-1)).toEqual({
      id: "new-1",
      subjectId: "mat",
      parentId: null,
      title: "Funções",
      completed: false,
    });
    expect(save("", "Afim", "mat", "alg").nodes.at(-1)).toMatchObject({ parentId: "alg" });
  });

  it("renames in place, keeping the flag", () => {
    const workspace = sampleWorkspace();
    const result = apply(
      {
        type: "node.save",
        id: "eq1",
        node: { title: "Lineares", subjectId: "mat", parentId: "alg" },
      },
      workspace,
    );
    expect(result.nodes[1]).toEqual({ ...workspace.nodes[1], title: "Lineares" });
    expect(result.nodes[0]).toBe(workspace.nodes[0]);
  });

  it.each([
    ["a missing subject", undefined, "T", "x", null, "A disciplina selecionada não existe mais."],
    ["a missing node", "gone", "T", "mat", null, "Este conteúdo foi removido."],
    [
      "a move on update, even with an empty title",
      "eq1",
      "",
      "mat",
      null,
      "Edite o título mantendo a posição deste conteúdo no currículo.",
    ],
    [
      "a change of subject on update",
      "cin",
      "T",
      "mat",
      null,
      "Edite o título mantendo a posição deste conteúdo no currículo.",
    ],
    [
      "a missing parent",
      undefined,
      "T",
      "mat",
      "x",
      "Escolha um tópico válido para este subtópico.",
    ],
    [
      "a subtopic as parent",
      undefined,
      "T",
      "mat",
      "eq1",
      "Escolha um tópico válido para este subtópico.",
    ],
    [
      "a parent of another subject",
      undefined,
      "T",
      "mat",
      "cin",
      "Escolha um tópico válido para este subtópico.",
    ],
    ["an empty title last", undefined, " ", "mat", "alg", "Informe um título."],
  ])("refuses %s", (_name, id, title, subjectId, parentId, message) => {
    expect(() => save(id, title, subjectId, parentId)).toThrow(message);
  });
});

describe("node.delete and node.toggle", () => {
  it("deletes a topic with its subtopics", () => {
    expect(apply({ type: "node.delete", id: "alg" }).nodes.map((n) => n.id)).toEqual(["cin"]);
  });

  it("marks the subtree; unmarking a subtopic leaves the topic", () => {
    const workspace = sampleWorkspace();
    const marked = apply({ type: "node.toggle", id: "alg", completed: true }, workspace);
    expect(marked.nodes.slice(0, 3).map((n) => n.completed)).toEqual([true, true, true]);
    expect(marked.nodes[3]).toBe(workspace.nodes[3]);
    const unmarked = apply({ type: "node.toggle", id: "eq2", completed: false }, marked);
    expect(unmarked.nodes.slice(0, 3).map((n) => n.completed)).toEqual([true, true, false]);
    expect(unmarked.nodes[0]).toBe(marked.nodes[0]);
  });
});
