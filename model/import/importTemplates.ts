import type {
  CurriculumImport,
  ImportType,
  ResourcesImport,
  TasksImport,
} from "./importFileSchema";

interface ImportTemplates {
  curriculum: CurriculumImport;
  tasks: TasksImport;
  resources: ResourcesImport;
}

/** One example file per import type; shown as JSON indented by two spaces. */
export const IMPORT_TEMPLATES: Readonly<ImportTemplates> = {
  curriculum: {
    version: 1,
    type: "curriculum",
    subjects: [
      {
        title: "Matemática",
        description: "Álgebra e cálculo",
        color: "forest",
        topics: [
          {
            title: "Equações",
            completed: false,
            subtopics: [
              { title: "Equações de primeiro grau", completed: true },
              { title: "Equações de segundo grau", completed: false },
            ],
          },
        ],
      },
    ],
  },
  tasks: {
    version: 1,
    type: "tasks",
    tasks: [
      {
        title: "Resolver lista de equações",
        description: "Questões 1 a 10",
        subject: "Matemática",
        priority: "high",
        status: "todo",
        dueDate: null,
        tags: ["exercícios"],
        kind: "task",
      },
      { title: "Concluir revisão de álgebra", subject: "Matemática", kind: "milestone" },
    ],
  },
  resources: {
    version: 1,
    type: "resources",
    resources: [
      {
        type: "note",
        title: "Regras de derivação",
        subject: "Matemática",
        content: "# Revisão\n\n- Regra da potência\n- Regra da cadeia",
      },
      {
        type: "link",
        url: "https://www.typescriptlang.org/docs/handbook/intro.html",
        title: "TypeScript Handbook",
        subject: "Programação",
        content: "Referência de tipos e funções.",
      },
    ],
  },
};

/** The template of a type as the text offered for copying and download. */
export function importTemplateText(type: ImportType): string {
  return JSON.stringify(IMPORT_TEMPLATES[type], null, 2);
}
