import { describe, expect, it } from "vitest";
import { applyAction, createIdleTimer, type Workspace, type WorkspaceAction } from "../model";
import { syntheticWorkspace } from "../model/bench/syntheticWorkspace";
import { createDocumentText } from "./documentText";
import { joinHostText, type PiecedText } from "./hostBridge";

const OWNER = "owner-1";

function apply(workspace: Workspace, action: WorkspaceAction, at: string): Workspace {
  return applyAction(workspace, action, at, () => `id-${at}`);
}

function newPieces(text: PiecedText, before: PiecedText): string[] {
  const kept = new Set(before.textPieces);
  return text.textPieces.filter((piece) => !kept.has(piece)).map((piece) => piece.text);
}

describe("createDocumentText", () => {
  it("writes what JSON.stringify writes along a chain of changes, keeping untouched pieces", () => {
    const documentText = createDocumentText();
    let workspace = { ...syntheticWorkspace(200_000), timer: createIdleTimer() };
    let text = documentText(workspace);
    expect(joinHostText(text)).toBe(JSON.stringify(workspace));

    workspace = apply(
      workspace,
      { type: "timer.start", subjectId: null, ownerId: OWNER },
      "2024-05-06T12:00:00.000Z",
    );
    text = documentText(workspace);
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
      expect(workspace.timer.elapsedMs).toBe(second * 1000);
      const before = text;
      text = documentText(workspace);
      expect(joinHostText(text)).toBe(JSON.stringify(workspace));
      // The revision, the timer and the stretch holding the running session are all that change.
      expect(newPieces(text, before).join("").length).toBeLessThan(20_000);
      expect(newPieces(text, before).some((piece) => piece.includes(phaseId))).toBe(true);
    }
    const task = workspace.tasks[0];
    workspace = apply(
      workspace,
      { type: "task.status", id: task.id, status: task.status === "done" ? "todo" : "done" },
      "2024-05-06T12:01:00.000Z",
    );
    expect(joinHostText(documentText(workspace))).toBe(JSON.stringify(workspace));
  });

  it("follows lists that grow, shrink and move records", () => {
    const documentText = createDocumentText();
    const base = syntheticWorkspace(60_000);
    const sessions = base.sessions;
    const variants = [
      sessions,
      [...sessions, sessions[0]],
      sessions.slice(0, 40),
      sessions.slice(1),
      [sessions[3], ...sessions.slice(0, 3), ...sessions.slice(4)],
      [],
      sessions,
    ];
    for (const list of variants) {
      const workspace = { ...base, sessions: list };
      expect(joinHostText(documentText(workspace))).toBe(JSON.stringify(workspace));
    }
  });

  it("follows JSON.stringify on values JSON cannot write and on odd keys", () => {
    const documentText = createDocumentText();
    const odd = {
      version: 1,
      'chave "estranha" ç': "texto\n\u2028 \ud800",
      skipped: undefined,
      // eslint-disable-next-line no-sparse-arrays
      list: [undefined, null, 1, "x", { nested: [undefined], when: new Date(0) }, () => 1, , 2],
      empty: [],
    } as unknown as Workspace;
    expect(joinHostText(documentText(odd))).toBe(JSON.stringify(odd));
    expect(joinHostText(documentText(odd))).toBe(JSON.stringify(odd));
    const nothing = { skipped: undefined } as unknown as Workspace;
    expect(joinHostText(documentText(nothing))).toBe("{}");
  });
});
