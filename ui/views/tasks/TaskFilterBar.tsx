import { Search } from "lucide-react";
import { STATUS_LABELS, type Subject } from "../../../model";
import type { TaskFilters } from "./taskFilters";

interface FilterSelectProps {
  label: string;
  value: string;
  options: ReadonlyArray<readonly [value: string, label: string]>;
  onChange: (value: string) => void;
}

function FilterSelect({ label, value, options, onChange }: FilterSelectProps) {
  return (
    <label className="task-filter">
      <span className="visually-hidden">{label}</span>
      <select value={value} onChange={(event) => onChange(event.target.value)}>
        {options.map(([optionValue, optionLabel]) => (
          <option key={optionValue} value={optionValue}>
            {optionLabel}
          </option>
        ))}
      </select>
    </label>
  );
}

interface TaskFilterBarProps {
  filters: TaskFilters;
  subjects: readonly Subject[];
  tags: readonly string[];
  onChange: (filters: TaskFilters) => void;
}

/** The search field and the six selectors above the tasks. */
export function TaskFilterBar({ filters, subjects, tags, onChange }: TaskFilterBarProps) {
  const set = (change: Partial<TaskFilters>) => onChange({ ...filters, ...change });
  return (
    <div className="task-filter-bar">
      <label className="search-field task-search">
        <Search aria-hidden="true" />
        <input
          type="search"
          aria-label="Buscar tarefas"
          placeholder="Buscar tarefa, descrição ou etiqueta…"
          value={filters.search}
          onChange={(event) => set({ search: event.target.value })}
        />
      </label>
      <div className="task-filters">
        <FilterSelect
          label="Filtrar por disciplina"
          value={filters.subject}
          options={[
            ["all", "Todas as disciplinas"],
            ["none", "Sem disciplina"],
            ...subjects.map((subject) => [subject.id, subject.title] as const),
          ]}
          onChange={(subject) => set({ subject })}
        />
        <FilterSelect
          label="Filtrar por prioridade"
          value={filters.priority}
          options={[
            ["all", "Toda prioridade"],
            ["high", "Alta prioridade"],
            ["medium", "Média prioridade"],
            ["low", "Baixa prioridade"],
          ]}
          onChange={(priority) => set({ priority: priority as TaskFilters["priority"] })}
        />
        <FilterSelect
          label="Filtrar por status"
          value={filters.status}
          options={[
            ["all", "Todos os status"],
            ["todo", STATUS_LABELS.todo],
            ["doing", STATUS_LABELS.doing],
            ["done", STATUS_LABELS.done],
          ]}
          onChange={(status) => set({ status: status as TaskFilters["status"] })}
        />
        <FilterSelect
          label="Filtrar por prazo"
          value={filters.due}
          options={[
            ["all", "Todos os prazos"],
            ["overdue", "Atrasadas"],
            ["today", "Para hoje"],
            ["future", "Futuras"],
            ["none", "Sem prazo"],
          ]}
          onChange={(due) => set({ due: due as TaskFilters["due"] })}
        />
        <FilterSelect
          label="Filtrar por etiqueta"
          value={filters.tag}
          options={[["all", "Todas as etiquetas"], ...tags.map((tag) => [tag, tag] as const)]}
          onChange={(tag) => set({ tag })}
        />
        <FilterSelect
          label="Filtrar por tipo"
          value={filters.kind}
          options={[
            ["all", "Tarefas e marcos"],
            ["task", "Tarefas"],
            ["milestone", "Marcos"],
          ]}
          onChange={(kind) => set({ kind: kind as TaskFilters["kind"] })}
        />
      </div>
    </div>
  );
}
