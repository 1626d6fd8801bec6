import { z } from "zod";
import {
  isCalendarDay,
  isWebLink,
  RESOURCE_TYPES,
  TASK_KINDS,
  TASK_PRIORITIES,
  TASK_STATUSES,
} from "../document";
import { isPlainObject } from "./plainObject";

export const IMPORT_TYPES = ["curriculum", "tasks", "resources"] as const;
export type ImportType = (typeof IMPORT_TYPES)[number];

const MISSING = "Valor ausente ou tipo incorreto.";
const WRONG_TYPE = "Use type: curriculum, tasks ou resources.";

function unrecognizedOrMissing(issue: { code?: string; keys?: string[] }): string {
  return issue.code === "unrecognized_keys"
    ? `Campos não reconhecidos: ${(issue.keys ?? []).join(", ")}.`
    : MISSING;
}

function strictRecord<Shape extends z.ZodRawShape>(shape: Shape) {
  return z.strictObject(shape, { error: unrecognizedOrMissing });
}

function trimmedText(max: number) {
  return z
    .string({ error: MISSING })
    .trim()
    .min(1, "Informe um título.")
    .max(max, `Use no máximo ${max} caracteres.`);
}

function freeText(max: number) {
  return z.string({ error: MISSING }).max(max, `Use no máximo ${max} caracteres.`);
}

function nonEmptyList<Item extends z.ZodType>(item: Item, emptyMessage: string) {
  return z.array(item, { error: MISSING }).min(1, emptyMessage);
}

// The schemas are built on first use rather than when the module loads: building them is a good
// part of the page's start, and only an import needs them.
function buildImportSchemas() {
  const version = z.literal(1, { error: "Use version: 1." });
  const completed = z.boolean({ error: MISSING }).optional();
  const subjectName = trimmedText(120).nullable().optional();

  const calendarDay = z
    .string({ error: MISSING })
    .regex(/^\d{4}-\d{2}-\d{2}$/, "Use uma data no formato AAAA-MM-DD.")
    .refine(isCalendarDay, "Informe uma data real no formato AAAA-MM-DD.");

  const tag = z.string({ error: MISSING }).trim().min(1, "A etiqueta não pode ficar vazia.");

  const importSubtopicSchema = strictRecord({ title: trimmedText(180), completed });

  const importTopicSchema = strictRecord({
    title: trimmedText(180),
    completed,
    subtopics: z.array(importSubtopicSchema, { error: MISSING }).optional(),
  });

  const importSubjectSchema = strictRecord({
    title: trimmedText(120),
    description: freeText(1000).optional(),
    color: z.string({ error: MISSING }).trim().nullable().optional(),
    topics: z.array(importTopicSchema, { error: MISSING }).optional(),
  });

  const importTaskSchema = strictRecord({
    title: trimmedText(180),
    description: freeText(4000).optional(),
    subject: subjectName,
    priority: z.enum(TASK_PRIORITIES, { error: "Use low, medium ou high." }).optional(),
    status: z.enum(TASK_STATUSES, { error: "Use todo, doing ou done." }).optional(),
    dueDate: calendarDay.nullable().optional(),
    // A refinement rather than .max(): max stops the tags from being checked one by one, and a
    // file with too many tags would then hide an empty one among them.
    tags: z
      .array(tag, { error: MISSING })
      .refine((tags) => tags.length <= 12, {
        message: "Use até 12 etiquetas.",
        when: (payload) => Array.isArray(payload.value),
      })
      .optional(),
    kind: z.enum(TASK_KINDS, { error: "Use task ou milestone." }).optional(),
  });

  /** A link needs a web address; a note may leave it empty but, if it gives one, it must be one. */
  function hasAcceptableUrl(resource: Record<string, unknown>): boolean {
    const { type, url } = resource;
    if (url !== undefined && typeof url !== "string") return true; // reported by the member itself
    const trimmed = (url ?? "").trim();
    if (trimmed === "") return type !== "link";
    return isWebLink(trimmed);
  }

  const importResourceSchema = strictRecord({
    type: z.enum(RESOURCE_TYPES, { error: "Use note ou link." }),
    title: trimmedText(200),
    content: z.string({ error: MISSING }).optional(),
    url: z.string({ error: MISSING }).trim().optional(),
    subject: subjectName,
  }).refine(hasAcceptableUrl, {
    path: ["url"],
    message: "Informe um endereço completo HTTP ou HTTPS.",
    // Checked even when other members are wrong, so that every problem is reported at once.
    when: (payload) => isPlainObject(payload.value),
  });

  const curriculumImportSchema = strictRecord({
    version,
    type: z.literal("curriculum", { error: WRONG_TYPE }),
    subjects: nonEmptyList(importSubjectSchema, "Adicione pelo menos uma disciplina."),
  });

  const tasksImportSchema = strictRecord({
    version,
    type: z.literal("tasks", { error: WRONG_TYPE }),
    tasks: nonEmptyList(importTaskSchema, "Adicione pelo menos uma tarefa ou marco."),
  });

  const resourcesImportSchema = strictRecord({
    version,
    type: z.literal("resources", { error: WRONG_TYPE }),
    resources: nonEmptyList(importResourceSchema, "Adicione pelo menos uma nota ou referência."),
  });

  // Used when `type` names no known form: the other members cannot be judged then.
  const unknownImportSchema = z.object({
    version,
    type: z.enum(IMPORT_TYPES, { error: WRONG_TYPE }),
  });

  return {
    curriculum: curriculumImportSchema,
    tasks: tasksImportSchema,
    resources: resourcesImportSchema,
    unknown: unknownImportSchema,
  };
}

type ImportSchemas = ReturnType<typeof buildImportSchemas>;
let built: ImportSchemas | null = null;

/** The schema of each import type, and the one used when `type` names no known form. */
export function importSchemas(): ImportSchemas {
  built ??= buildImportSchemas();
  return built;
}

export type CurriculumImport = z.output<ImportSchemas["curriculum"]>;
export type TasksImport = z.output<ImportSchemas["tasks"]>;
export type ResourcesImport = z.output<ImportSchemas["resources"]>;
export type ImportFile = CurriculumImport | TasksImport | ResourcesImport;

export type ImportSubject = CurriculumImport["subjects"][number];
export type ImportTopic = NonNullable<ImportSubject["topics"]>[number];
export type ImportTask = TasksImport["tasks"][number];
export type ImportResource = ResourcesImport["resources"][number];
