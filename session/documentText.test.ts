import { describe, expect, it } from "vitest";
import { applyAction, type Workspace, type WorkspaceAction } from "../model";
import { syntheticWorkspace } from "../model/bench/syntheticWorkspace";
import { createDocumentText } from "./documentText";

const OWNER = "owner-1";

function apply(workspace: Workspace, action: WorkspaceAction, at: string): Workspace {
  return applyAction(workspace, action, at, () => `id-${at}`);
}

describe("createDocumentText", () => {
  it("writes what JSON.stringify writes along a chain of changes sharing records", () => {
    const documentText = createDocumentText();
    let workspace = syntheticWorkspace(200_000);
    expect(documentText(workspace)).toBe(JSON.stringify(workspace));

    workspace = apply(
      workspace,
      { type: "timer.start", subjectId: null, ownerId: OWNER },
      "2024-05-06T12:00:00.000Z",
    );
    const phaseId = workspace.timer.phaseId!;
    for (let second = 1; second <= 3; second += 1) {
      workspace = apply(
        workspace,
        {
          type: "timer.checkpoint",
          deltaMs: 1000,
          at: `2024-05-06T12:00:0${second}.000Z`,
          phaseId,
          ownerId: OWNER,
        },
        `2024-05-06T12:00:0${second}.000Z`,
      );
      expect(documentText(workspace)).toBe(JSON.stringify(workspace));
    }
    const task = workspace.tasks[0];
    workspace = apply(
      workspace,
      { type: "task.status", id: task.id, status: task.status === "done" ? "todo" : "done" },
      "2024-05-06T12:01:00.000Z",
    );
    expect(documentText(workspace)).toBe(JSON.stringify(workspace));
  });

  it("follows JSON.stringify on values JSON cannot write and on odd keys", () => {
    const documentText = createDocumentText();
    const odd = {
      version: 1,
      'chave "estranha" ç': "texto\n\u2028 \ud800",
      skipped: undefined,
      list: [undefined, null, 1, "x", { nested: [undefined], when: new Date(0) }, () => 1],
      empty: [],
    } as unknown as Workspace;
    expect(documentText(odd)).toBe(JSON.stringify(odd));
    expect(documentText(odd)).toBe(JSON.stringify(odd));
  });
});
