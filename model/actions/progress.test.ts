import { describe, expect, it } from "vitest";
import type { CurriculumNode } from "../document/types";
import { node } from "../testing/workspaceFixture";
import { collectSubtree, leafProgress, subjectProgress, subtreeProgress } from "./progress";

const nodes: CurriculumNode[] = [
  node("A", "s"),
  node("A1", "s", "A", true),
  node("A2", "s", "A"),
  node("B", "s", null, true),
  node("C", "other", null, true),
];

describe("progress", () => {
  it("counts leaves only: topic A (one of two subtopics done) and B (done) give 2 of 3", () => {
    expect(subjectProgress(nodes, "s")).toEqual({ completed: 2, total: 3, percent: 67 });
  });

  it("ignores a topic's own flag once it has subtopics", () => {
    const flagged = nodes.map((n) => (n.id === "A" ? { ...n, completed: true } : n));
    expect(subtreeProgress(flagged, "A")).toEqual({ completed: 1, total: 2, percent: 50 });
    expect(subjectProgress(nodes, "s", "B")).toEqual({ completed: 1, total: 1, percent: 100 });
  });

  it.each([
    [23, 40, 57],
    [1, 3, 33],
    [1, 8, 13],
    [0, 0, 0],
  ])("%d of %d leaves give %d percent", (completed, total, percent) => {
    const leaves = Array.from({ length: total }, (_, i) => node(`n${i}`, "s", null, i < completed));
    expect(leafProgress(leaves)).toEqual({ completed, total, percent });
  });

  it("collects a subtree, including an id that no node has", () => {
    expect([...collectSubtree(nodes, "A")].sort()).toEqual(["A", "A1", "A2"]);
    expect([...collectSubtree(nodes, "ghost")]).toEqual(["ghost"]);
    expect(subtreeProgress(nodes, "ghost")).toEqual({ completed: 0, total: 0, percent: 0 });
  });
});
