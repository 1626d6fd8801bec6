import type { ImportType } from "./importFileSchema";

/** One explained member (or group of members) of an import file. */
export interface ImportFieldNote {
  name: string;
  description: string;
}

/** Per import type, the notes shown beside its template. */
export const IMPORT_FIELD_NOTES: Readonly<Record<ImportType, readonly ImportFieldNote[]>> = {
  curriculum: [
    { name: "version / type", description: 'Obrigatórios: 1 e "curriculum".' },
    {
      name: "subjects[].title",
      description:
        "Nome da disciplina. Uma disciplina existente com o mesmo nome é reutilizada, ignorando maiúsculas e espaços nas pontas.",
    },
    {
      name: "description / color",
      description:
        "Opcionais para novas disciplinas. Cores da paleta: forest, amber ou slate. Outras cores são substituídas por forest, com aviso na prévia; não bloqueiam a importação. Dados de disciplinas existentes são preservados.",
    },
    {
      name: "topics[].title / subtopics[].title",
      description:
        "Tópicos e subtópicos são acrescentados ao currículo; título é obrigatório em cada conteúdo.",
    },
    {
      name: "completed",
      description:
        "Opcional, true ou false. No tópico, também serve de padrão para subtópicos sem completed explícito.",
    },
  ],
  tasks: [
    { name: "version / type", description: 'Obrigatórios: 1 e "tasks".' },
    { name: "tasks[].title / description", description: "Título obrigatório; descrição opcional." },
    {
      name: "subject",
      description:
        "Nome opcional da disciplina, ou null para tarefa sem disciplina. Uma disciplina ausente é criada.",
    },
    {
      name: "priority / status",
      description:
        "Opcionais. priority: low, medium ou high (padrão medium). status: todo, doing ou done (padrão todo).",
    },
    {
      name: "dueDate / tags / kind",
      description:
        "Prazo real AAAA-MM-DD ou null; até 12 etiquetas; kind: task ou milestone. São opcionais.",
    },
  ],
  resources: [
    { name: "version / type", description: 'Obrigatórios: 1 e "resources".' },
    {
      name: "resources[].type / title",
      description: "Obrigatórios. type: note para anotações Markdown ou link para referências.",
    },
    {
      name: "content / url",
      description:
        "content é texto ou Markdown opcional. Para link, url HTTP ou HTTPS é obrigatória.",
    },
    {
      name: "subject",
      description:
        "Nome opcional da disciplina, ou null. Nomes existentes são vinculados; nomes ausentes criam disciplinas.",
    },
  ],
};
