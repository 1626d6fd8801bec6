import { parseImportText } from "../../model";
import { median } from "../../session/bench/workspaces";

/** An import file of `count` tasks, each with the members a learner would fill in. */
export function tasksImportText(count: number): string {
  const statuses = ["todo", "doing", "done"] as const;
  const tasks = Array.from({ length: count }, (_, index) => ({
    title: `Tarefa ${index + 1}: revisar o capítulo ${(index % 40) + 1}`,
    description: "Resolver os exercícios ímpares e anotar as dúvidas para a monitoria.",
    subject: `Disciplina ${index % 12}`,
    priority: index % 3 === 0 ? "high" : "medium",
    status: statuses[index % 3],
    dueDate: `2025-${String((index % 12) + 1).padStart(2, "0")}-${String((index % 28) + 1).padStart(2, "0")}`,
    tags: ["prova", `semana-${index % 10}`],
    kind: index % 50 === 0 ? "milestone" : "task",
  }));
  return JSON.stringify({ version: 1, type: "tasks", tasks }, null, 2);
}

function timeOnce(work: () => void): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

/** Medians of parseImportText (parse and validation) and of JSON.parse alone, interleaved. */
export function benchImportValidation(count: number, rounds: number) {
  const text = tasksImportText(count);
  const validation: number[] = [];
  const parse: number[] = [];
  for (let round = 0; round < rounds + 3; round++) {
    const validated = timeOnce(() => parseImportText(text, "tasks"));
    const parsed = timeOnce(() => JSON.parse(text));
    // The first rounds warm the engine up.
    if (round < 3) continue;
    validation.push(validated);
    parse.push(parsed);
  }
  return { bytes: text.length, validationMs: median(validation), parseMs: median(parse) };
}
