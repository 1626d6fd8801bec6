interface ResultsBarProps {
  count: number;
  active: boolean;
  onClear: () => void;
}

/** How many tasks the filters let through, and the way back to all of them. */
export function ResultsBar({ count, active, onClear }: ResultsBarProps) {
  const noun = count === 1 ? "item" : "itens";
  return (
    <div className="task-results">
      <p aria-live="polite">{`${count} ${noun}${active ? " encontrados" : " no planejamento"}`}</p>
      {active && (
        <button type="button" className="text-link" onClick={onClear}>
          Limpar filtros
        </button>
      )}
    </div>
  );
}
