import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { INVALID_BACKUP_WORKSPACE } from "../backup";
import { createEmptyWorkspace } from "../document/defaults";
import { DASHBOARD_BLOCKS, TASK_STATUSES } from "../document/enums";
import { parseWorkspace } from "../document/parseWorkspace";
import type { Workspace } from "../document/types";
import { toInstant } from "../document/valueForms";
import { StudyImportError } from "../import";
import { sampleWorkspace } from "../testing/workspaceFixture";
import { applyAction } from "./applyAction";
import { ActionRefusedError } from "./refusal";
import type { WorkspaceAction } from "./types";

const REFUSALS = new Set([
  "A disciplina selecionada não existe mais.",
  "Informe um título.",
  "Informe um link HTTP ou HTTPS válido.",
  "Esta disciplina foi removida.",
  "Este conteúdo foi removido.",
  "Edite o título mantendo a posição deste conteúdo no currículo.",
  "Escolha um tópico válido para este subtópico.",
  "Esta tarefa foi removida.",
  "Este material foi removido.",
  "O painel deve conter os cinco blocos, sem repetições.",
  "A duração deve ser de pelo menos um segundo.",
  "Pause o cronômetro antes de restaurar um backup.",
  INVALID_BACKUP_WORKSPACE,
]);

/** What a step needs to build an action against the document of that moment. */
interface World {
  workspace: Workspace;
  earlier: Workspace[];
  clock: number;
}

type Step = (world: World) => WorkspaceAction;

const pick = <T>(items: readonly T[], index: number, fallback: T): T =>
  items.length === 0 ? fallback : items[index % items.length];

const index = fc.nat(50);
const title = fc.constantFrom("Álgebra", "  Física ", "", "   ", "Lista 1");
const owner = fc.constantFrom("tab-a", "tab-b");
const maybeId = (ids: (w: Workspace) => string[]) =>
  fc.tuple(fc.boolean(), index).map(
    ([existing, i]) =>
      (world: World) =>
        existing ? pick(ids(world.workspace), i, "ghost") : pick(["ghost", "", undefined], i, ""),
  );
const subjectIds = (w: Workspace) => w.subjects.map((s) => s.id);
const nodeIds = (w: Workspace) => w.nodes.map((n) => n.id);
const taskIds = (w: Workspace) => w.tasks.map((t) => t.id);
const resourceIds = (w: Workspace) => w.resources.map((r) => r.id);
const subjectOrNull = fc.tuple(fc.nat(3), index).map(
  ([kind, i]) =>
    (w: Workspace) =>
      kind === 0 ? null : kind === 1 ? "ghost" : pick(subjectIds(w), i, null),
);

const entitySteps: fc.Arbitrary<Step>[] = [
  fc
    .tuple(
      maybeId(subjectIds),
      title,
      fc.constantFrom("forest", "amber", "slate") as fc.Arbitrary<"forest">,
    )
    .map(([id, t, color]) => (world) => ({
      type: "subject.save",
      id: id(world) as string | undefined,
      subject: { title: t, description: " livre ", color },
    })),
  index.map((i) => (world) => ({
    type: "subject.delete",
    id: pick(subjectIds(world.workspace), i, "x"),
  })),
  fc
    .tuple(maybeId(nodeIds), title, index, fc.nat(2), subjectOrNull)
    .map(([id, t, i, parentKind, subjectOf]) => (world) => {
      const nodes = world.workspace.nodes;
      const parent = parentKind === 0 ? null : pick(nodes, i, null);
      const subjectId = parent?.subjectId ?? subjectOf(world.workspace) ?? "ghost";
      return {
        type: "node.save",
        id: id(world) as string | undefined,
        node: { title: t, subjectId, parentId: parentKind === 2 ? "ghost" : (parent?.id ?? null) },
      };
    }),
  index.map((i) => (world) => ({
    type: "node.delete",
    id: pick(nodeIds(world.workspace), i, "x"),
  })),
  fc.tuple(index, fc.boolean()).map(([i, completed]) => (world) => ({
    type: "node.toggle",
    id: pick(nodeIds(world.workspace), i, "x"),
    completed,
  })),
  fc
    .tuple(
      maybeId(taskIds),
      title,
      subjectOrNull,
      fc.constantFrom(...TASK_STATUSES),
      fc.array(title, { maxLength: 4 }),
    )
    .map(([id, t, subjectOf, status, tags]) => (world) => ({
      type: "task.save",
      id: id(world) as string | undefined,
      task: {
        title: t,
        description: "",
        subjectId: subjectOf(world.workspace),
        priority: "low",
        status,
        dueDate: "2024-02-29",
        tags,
        kind: "milestone",
      },
    })),
  fc.tuple(index, fc.constantFrom(...TASK_STATUSES)).map(([i, status]) => (world) => ({
    type: "task.status",
    id: pick(taskIds(world.workspace), i, "x"),
    status,
  })),
  fc
    .tuple(index, index, fc.constantFrom(...TASK_STATUSES), fc.boolean())
    .map(([i, j, status, toEnd]) => (world) => ({
      type: "task.move",
      id: pick(taskIds(world.workspace), i, "x"),
      status,
      beforeId: toEnd ? null : pick(taskIds(world.workspace), j, null),
    })),
  index.map((i) => (world) => ({
    type: "task.delete",
    id: pick(taskIds(world.workspace), i, "x"),
  })),
  fc
    .tuple(
      maybeId(resourceIds),
      title,
      fc.boolean(),
      fc.constantFrom("https://a.example/x", "ftp://a", "a.example", ""),
    )
    .map(([id, t, isLink, url]) => (world) => ({
      type: "resource.save",
      id: id(world) as string | undefined,
      resource: {
        type: isLink ? "link" : "note",
        title: t,
        content: "# Nota",
        url,
        subjectId: null,
      },
    })),
  index.map((i) => (world) => ({
    type: "resource.delete",
    id: pick(resourceIds(world.workspace), i, "x"),
  })),
  fc
    .record(
      {
        theme: fc.constantFrom("light", "dark") as fc.Arbitrary<"light">,
        focusDurationMs: fc.constantFrom(999, 1000, 1500.5, 60000),
        breakDurationMs: fc.constantFrom(1000, 2000),
        dashboardLayout: fc
          .shuffledSubarray([...DASHBOARD_BLOCKS], { minLength: 4 })
          .chain((blocks) =>
            fc
              .nat(blocks.length)
              .map((cut) => ({ primary: blocks.slice(0, cut), secondary: blocks.slice(cut) })),
          ),
        guide: fc.constant({ version: 1 as const, status: "skipped" as const }),
      },
      { requiredKeys: [] },
    )
    .map((settings) => () => ({ type: "settings.update", settings })),
  fc.constant(() => ({ type: "workspace.clear" }) as WorkspaceAction),
  fc
    .constantFrom<unknown>(
      {
        version: 1,
        type: "tasks",
        tasks: [{ title: "Importada", subject: "Física", status: "done" }],
      },
      {
        version: 1,
        type: "curriculum",
        subjects: [
          { title: "Química", topics: [{ title: "Ácidos", subtopics: [{ title: "pH" }] }] },
        ],
      },
      {
        version: 1,
        type: "resources",
        resources: [{ type: "link", title: "Site", url: "ftp://x" }],
      },
      [],
    )
    .map((payload) => () => ({ type: "workspace.import", payload })),
  fc.tuple(index, fc.boolean()).map(([i, garbage]) => (world) => ({
    type: "workspace.restore",
    workspace: garbage ? { version: 1 } : pick(world.earlier, i, createEmptyWorkspace()),
  })),
];

const timerSteps: fc.WeightedArbitrary<Step>[] = [
  {
    weight: 3,
    arbitrary: fc.tuple(subjectOrNull, owner).map(([subjectOf, ownerId]) => (world: World) => ({
      type: "timer.start",
      subjectId: subjectOf(world.workspace),
      ownerId,
    })),
  },
  {
    weight: 10,
    arbitrary: fc
      .tuple(
        fc.oneof(fc.double({ min: -10, max: 2_000_000, noNaN: true }), fc.constant(1000)),
        fc.oneof(fc.nat(2000), fc.nat(90_000_000)),
        fc.oneof(fc.constant(null), owner),
        fc.nat(9),
      )
      .map(([deltaMs, advance, ownerId, phaseChoice]) => (world: World) => {
        world.clock += advance;
        const { timer } = world.workspace;
        return {
          type: "timer.checkpoint",
          deltaMs,
          at: toInstant(world.clock),
          phaseId: phaseChoice === 0 ? "old" : (timer.phaseId ?? "none"),
          ownerId: ownerId ?? timer.ownerId ?? "tab-a",
        };
      }),
  },
  { weight: 1, arbitrary: owner.map((ownerId) => () => ({ type: "timer.pause", ownerId })) },
  { weight: 1, arbitrary: owner.map((ownerId) => () => ({ type: "timer.end", ownerId })) },
  { weight: 1, arbitrary: fc.constant(() => ({ type: "timer.recover" })) },
];

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const member of Object.values(value)) deepFreeze(member);
  }
  return value;
}

describe("applyAction over generated sequences", () => {
  it("keeps every result valid and refuses only with the learner's messages", () => {
    const steps = fc.array(fc.oneof(...entitySteps, ...timerSteps), {
      minLength: 10,
      maxLength: 40,
      size: "max",
    });
    fc.assert(
      fc.property(fc.boolean(), steps, (fromSample, sequence) => {
        const start = fromSample ? sampleWorkspace() : createEmptyWorkspace();
        const world: World = {
          workspace: deepFreeze(start),
          earlier: [],
          clock: Date.parse("2018-11-03T20:00:00Z"),
        };
        let ids = 0;
        for (const step of sequence) {
          const action = step(world);
          const before = world.workspace;
          let after: Workspace;
          try {
            after = applyAction(before, action, toInstant(world.clock), () => `id-${++ids}`);
          } catch (error) {
            if (error instanceof StudyImportError) continue;
            expect(error).toBeInstanceOf(Error);
            expect(REFUSALS).toContain((error as Error).message);
            if (!(error instanceof ActionRefusedError)) {
              expect(action.type).toBe("workspace.restore");
            }
            continue;
          }
          if (after !== before) expect(after.revision).toBe(before.revision + 1);
          expect(parseWorkspace(after)).toEqual(after);
          world.earlier.push(before);
          world.workspace = deepFreeze(after);
        }
      }),
      { numRuns: 300 },
    );
  });
});
