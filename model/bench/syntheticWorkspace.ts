import { createEmptyWorkspace } from "../document/defaults";
import { DASHBOARD_BLOCKS, TASK_STATUSES } from "../document/enums";
import type {
  CurriculumNode,
  Resource,
  StudySession,
  Subject,
  Task,
  Workspace,
} from "../document/types";
import { toInstant } from "../document/valueForms";
import { splitIntoDays } from "../timer/splitIntoDays";

/** A small seeded generator (mulberry32), so that the same size always gives the same document. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

export const SUBJECT_NAMES = [
  "Matemática",
  "Física",
  "Química",
  "História",
  "Português",
  "Biologia",
];
export const TOPIC_WORDS = [
  "Equações",
  "Funções",
  "Cinemática",
  "Ácidos",
  "Revolução",
  "Análise",
  "Genética",
];
const NOTE_LINES = [
  "## Resumo da aula",
  "- Revisar os exercícios resolvidos em sala e anotar as dúvidas.",
  "- **Atenção:** conferir as unidades antes de substituir os valores.",
  "> Estudar um pouco todos os dias rende mais do que maratonas.",
  "1. Ler o capítulo\n2. Fazer a lista\n3. Corrigir com o gabarito",
];

const BASE_TIME = Date.parse("2025-03-14T13:05:09.123Z");
const DAY = 86_400_000;

/**
 * A valid, realistic workspace whose compact JSON text is about `targetBytes` long: subjects with
 * their curriculum, tasks on the board, notes and links, a long study history and a running focus
 * phase that agrees with its session.
 */
export function syntheticWorkspace(targetBytes: number): Workspace {
  const random = seededRandom(targetBytes);
  const choose = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)];
  let counter = 0;
  const newId = () => {
    counter += 1;
    const hex = counter.toString(16).padStart(12, "0");
    return `5f0c9a2e-7b1d-4c3e-9a8f-${hex}`;
  };

  const workspace = createEmptyWorkspace();
  workspace.settings.dashboardLayout = {
    primary: ["agenda", "curriculum"],
    secondary: DASHBOARD_BLOCKS.filter((block) => block !== "agenda" && block !== "curriculum"),
  };
  workspace.settings.notifications = { intervals: true, tasks: true };
  let bytes = JSON.stringify(workspace).length;
  const add = <T>(list: T[], record: T) => {
    list.push(record);
    bytes += JSON.stringify(record).length + 1;
  };

  let sessionStart = BASE_TIME - 2 * 365 * DAY;
  let round = 0;
  while (bytes < targetBytes) {
    round += 1;
    const subject: Subject = {
      id: newId(),
      title: `${choose(SUBJECT_NAMES)} ${round}`,
      description: "Disciplina do semestre, com provas bimestrais e listas semanais.",
      color: choose(["forest", "amber", "slate"] as const),
      createdAt: toInstant(BASE_TIME - random() * 400 * DAY),
    };
    add(workspace.subjects, subject);

    for (let t = 0; t < 12; t += 1) {
      const topic: CurriculumNode = {
        id: newId(),
        subjectId: subject.id,
        parentId: null,
        title: `${choose(TOPIC_WORDS)} ${t + 1}`,
        completed: random() < 0.3,
      };
      add(workspace.nodes, topic);
      for (let s = 0; s < 3; s += 1) {
        add(workspace.nodes, {
          id: newId(),
          subjectId: subject.id,
          parentId: topic.id,
          title: `${topic.title}.${s + 1} — exercícios de fixação`,
          completed: random() < 0.5,
        });
      }
    }

    for (let k = 0; k < 30; k += 1) {
      const status = choose(TASK_STATUSES);
      const createdAt = BASE_TIME - random() * 300 * DAY;
      const task: Task = {
        id: newId(),
        title: `Resolver lista ${k + 1} de ${subject.title}`,
        description: random() < 0.5 ? "Questões ímpares do capítulo; conferir o gabarito." : "",
        subjectId: random() < 0.9 ? subject.id : null,
        priority: choose(["low", "medium", "high"] as const),
        status,
        dueDate: random() < 0.7 ? toInstant(createdAt + random() * 60 * DAY).slice(0, 10) : null,
        tags: random() < 0.6 ? ["exercícios", choose(["prova", "revisão", "leitura"])] : [],
        kind: random() < 0.1 ? "milestone" : "task",
        completedAt: status === "done" ? toInstant(createdAt + DAY) : null,
        createdAt: toInstant(createdAt),
      };
      if (random() < 0.8) task.boardOrder = k;
      add(workspace.tasks, task);
    }

    for (let r = 0; r < 10; r += 1) {
      const isLink = r % 3 === 0;
      const at = toInstant(BASE_TIME - random() * 200 * DAY);
      const resource: Resource = {
        id: newId(),
        type: isLink ? "link" : "note",
        title: isLink ? `Referência ${r} de ${subject.title}` : `Anotações ${r}`,
        content: isLink
          ? "Material de apoio recomendado."
          : Array.from({ length: 6 }, () => choose(NOTE_LINES)).join("\n\n"),
        url: isLink ? `https://www.example.org/materiais/${round}/${r}?ref=ivra` : "",
        subjectId: subject.id,
        createdAt: at,
        updatedAt: at,
      };
      add(workspace.resources, resource);
    }

    for (let s = 0; s < 80; s += 1) {
      sessionStart += 3 * 3_600_000 + random() * 9 * 3_600_000;
      const durationMs = 60_000 + random() * 1_440_000;
      const session: StudySession = {
        id: newId(),
        subjectId: random() < 0.85 ? subject.id : null,
        subjectTitle: subject.title,
        startedAt: toInstant(sessionStart),
        endedAt: toInstant(sessionStart + durationMs),
        durationMs,
        dayBuckets: splitIntoDays(sessionStart, sessionStart + durationMs),
      };
      if (session.subjectId === null) session.subjectTitle = "Estudo livre";
      add(workspace.sessions, session);
    }
  }

  addRunningFocusPhase(workspace, newId());
  return workspace;
}

/** A focus phase under way, with the session it has written so far. */
function addRunningFocusPhase(workspace: Workspace, phaseId: string): void {
  const subject = workspace.subjects[0];
  const startedAt = toInstant(BASE_TIME);
  const elapsedMs = 600_000.25;
  const dayBuckets = splitIntoDays(BASE_TIME, BASE_TIME + elapsedMs);
  workspace.sessions.push({
    id: phaseId,
    subjectId: subject.id,
    subjectTitle: subject.title,
    startedAt,
    endedAt: toInstant(BASE_TIME + elapsedMs),
    durationMs: elapsedMs,
    dayBuckets,
  });
  workspace.timer = {
    phase: "focus",
    status: "running",
    phaseId,
    subjectId: subject.id,
    subjectTitle: subject.title,
    durationMs: workspace.settings.focusDurationMs,
    elapsedMs,
    startedAt,
    dayBuckets,
    ownerId: "c0ffee00-1111-4222-8333-444455556666",
  };
}
