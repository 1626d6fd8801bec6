import { Search } from "lucide-react";
import type { Subject } from "../../../model";
import type { Filters, SubjectFilter, TypeFilter } from "./materialList";

interface MaterialFiltersProps {
  filters: Filters;
  subjects: readonly Subject[];
  onChange: (filters: Filters) => void;
}

/** The search field and the subject and type selectors above the list. */
export function MaterialFilters({ filters, subjects, onChange }: MaterialFiltersProps) {
  return (
    <div className="resource-filters">
      <label className="search-field">
        <Search aria-hidden="true" />
        <input
          type="search"
          aria-label="Pesquisar materiais"
          placeholder="Pesquisar título, conteúdo ou link…"
          value={filters.search}
          onChange={(event) => onChange({ ...filters, search: event.target.value })}
        />
      </label>
      <select
        aria-label="Filtrar materiais por disciplina"
        value={filters.subject}
        onChange={(event) => onChange({ ...filters, subject: event.target.value as SubjectFilter })}
      >
        <option value="all">Todas as disciplinas</option>
        <option value="none">Sem disciplina</option>
        {subjects.map((subject) => (
          <option key={subject.id} value={subject.id}>
            {subject.title}
          </option>
        ))}
      </select>
      <select
        aria-label="Tipo de material"
        value={filters.type}
        onChange={(event) => onChange({ ...filters, type: event.target.value as TypeFilter })}
      >
        <option value="all">Notas e links</option>
        <option value="note">Notas</option>
        <option value="link">Links</option>
      </select>
    </div>
  );
}
