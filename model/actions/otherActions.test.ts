import { describe, expect, it } from "vitest";
import { createIdleTimer } from "../document/defaults";
import type { Workspace } from "../document/types";
import { NOW, resource, sampleWorkspace, sequentialIds } from "../testing/workspaceFixture";
import { applyAction } from "./applyAction";
import type { ResourceDraft, WorkspaceAction } from "./types";

const apply = (action: WorkspaceAction, workspace = sampleWorkspace()) =>
  applyAction(workspace, action, NOW, sequentialIds());

const link = (extra: Partial<ResourceDraft> = {}): ResourceDraft => ({
  type: "link",
  title: "Manual",
  content: "",
  url: "https://example.org/",
  subjectId: null,
  ...extra,
});

function withRunningTimer(workspace: Workspace): Workspace {
  return applyAction(
    workspace,
    { type: "timer.start", subjectId: null, ownerId: "tab" },
    NOW,
    () => "phase",
  );
}

describe("resource.save", () => {
  it("creates with now twice and updates keeping id and createdAt", () => {
    const created = apply({ type: "resource.save", resource: link({ title: " Manual " }) });
    expect(created.resources.at(-1)).toEqual({
      ...resource("new-1", { type: "link", title: "Manual", url: "https://example.org/" }),
      createdAt: NOW,
      updatedAt: NOW,
    });
    const later = "2024-06-01T00:00:00.000Z";
    const updated = applyAction(
      created,
      { type: "resource.save", id: "r1", resource: { ...link(), type: "note", url: "mailto:x" } },
      later,
    );
    expect(updated.resources[0]).toMatchObject({
      id: "r1",
      type: "note",
      url: "mailto:x",
      updatedAt: later,
    });
    expect(updated.resources[0].createdAt).toBe(created.resources[0].createdAt);
    expect(updated.resources[1]).toBe(created.resources[1]);
  });

  it.each([
    ["mailto:ana@example.org", false],
    ["ftp://example.org/file", false],
    ["example.org", false],
    ["https://", false],
    ["http://localhost:8080/a?b#c", true],
    ["HTTPS://EXAMPLE.ORG", true],
  ])("takes the link %s: %s", (url, accepted) => {
    const action: WorkspaceAction = { type: "resource.save", resource: link({ url }) };
    if (accepted) expect(apply(action).resources.at(-1)?.url).toBe(url);
    else expect(() => apply(action)).toThrow("Informe um link HTTP ou HTTPS válido.");
  });

  it.each([
    [
      "a missing subject",
      undefined,
      link({ subjectId: "x", url: "x", title: "" }),
      "A disciplina selecionada não existe mais.",
    ],
    ["a missing material", "gone", link({ url: "x", title: "" }), "Este material foi removido."],
    [
      "a bad link before the title",
      undefined,
      link({ url: "x", title: "" }),
      "Informe um link HTTP ou HTTPS válido.",
    ],
    ["an empty title", undefined, link({ title: "  " }), "Informe um título."],
  ])("refuses %s", (_name, id, draft, message) => {
    expect(() => apply({ type: "resource.save", id, resource: draft })).toThrow(message);
  });

  it("stores any url text for a note, and deletes", () => {
    const note = link({ type: "note", url: "not a link" });
    expect(apply({ type: "resource.save", resource: note }).resources.at(-1)?.url).toBe(
      "not a link",
    );
    expect(apply({ type: "resource.delete", id: "r1" }).resources.map((r) => r.id)).toEqual(["r2"]);
  });
});

describe("settings.update", () => {
  it("replaces present members whole and leaves the running phase its length", () => {
    const running = withRunningTimer(sampleWorkspace());
    const result = apply(
      {
        type: "settings.update",
        settings: {
          focusDurationMs: 1000,
          notifications: { intervals: false, tasks: true },
          theme: undefined,
        },
      },
      running,
    );
    expect(result.settings).toEqual({
      theme: "light",
      focusDurationMs: 1000,
      breakDurationMs: 300000,
      notifications: { intervals: false, tasks: true },
    });
    expect(result.timer).toBe(running.timer);
  });

  it.each([
    [{ focusDurationMs: 999.5 }, "A duração deve ser de pelo menos um segundo."],
    [{ breakDurationMs: 999 }, "A duração deve ser de pelo menos um segundo."],
    [{ breakDurationMs: 2 ** 53 }, "A duração deve ser de pelo menos um segundo."],
    [
      { dashboardLayout: { primary: ["agenda"], secondary: ["focus", "activity", "resources"] } },
      "O painel deve conter os cinco blocos, sem repetições.",
    ],
    [
      {
        focusDurationMs: 1,
        dashboardLayout: {
          primary: ["agenda", "agenda"],
          secondary: ["focus", "activity", "resources"],
        },
      },
      "O painel deve conter os cinco blocos, sem repetições.",
    ],
  ])("refuses %j", (settings, message) => {
    expect(() => apply({ type: "settings.update", settings } as WorkspaceAction)).toThrow(message);
  });
});

describe("workspace.clear", () => {
  it("keeps only the settings and counts one revision", () => {
    const workspace = withRunningTimer(sampleWorkspace());
    workspace.settings = {
      ...workspace.settings,
      theme: "dark",
      guide: { version: 1, status: "completed" },
    };
    const result = apply({ type: "workspace.clear" }, workspace);
    expect(result).toEqual({
      version: 1,
      revision: workspace.revision + 1,
      subjects: [],
      nodes: [],
      tasks: [],
      resources: [],
      sessions: [],
      settings: workspace.settings,
      timer: createIdleTimer(),
    });
  });
});

describe("workspace.import", () => {
  it("adds the file's records with one revision step", () => {
    const result = apply({
      type: "workspace.import",
      payload: { version: 1, type: "tasks", tasks: [{ title: "Ler", subject: "Química" }] },
    });
    expect(result.revision).toBe(5);
    expect(result.subjects.at(-1)).toMatchObject({ title: "Química", createdAt: NOW });
    expect(result.tasks.at(-1)).toMatchObject({
      title: "Ler",
      subjectId: result.subjects.at(-1)?.id,
    });
  });

  it("passes the import's refusal on", () => {
    expect(() => apply({ type: "workspace.import", payload: [] })).toThrow(/^JSON: /);
  });
});

describe("workspace.restore", () => {
  it("refuses while the timer runs", () => {
    const running = withRunningTimer(sampleWorkspace());
    expect(() =>
      apply({ type: "workspace.restore", workspace: sampleWorkspace() }, running),
    ).toThrow("Pause o cronômetro antes de restaurar um backup.");
  });

  it("replaces the document with the next revision and a safe timer", () => {
    const backup = withRunningTimer(sampleWorkspace());
    backup.revision = 500;
    const current = { ...sampleWorkspace(), revision: 7 };
    const result = apply({ type: "workspace.restore", workspace: backup }, current);
    expect(result.revision).toBe(8);
    expect(result.timer).toMatchObject({ status: "paused", ownerId: null });
    expect(result.subjects).toEqual(backup.subjects);
  });

  it("refuses an invalid document and leaves the current one alone", () => {
    const current = sampleWorkspace();
    expect(() => apply({ type: "workspace.restore", workspace: { version: 2 } }, current)).toThrow(
      /Nenhum dado foi substituído/,
    );
    expect(current).toEqual(sampleWorkspace());
  });
});
