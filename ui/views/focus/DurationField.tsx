import { useEffect, useRef, useState } from "react";
import { DURATION_UNITS, changePart, isWholeEntry, shownPart } from "./durationParts";

interface DurationFieldProps {
  label: string;
  valueMs: number;
  onChange: (valueMs: number) => void;
}

type Entries = Record<(typeof DURATION_UNITS)[number]["key"], string>;

const NOT_WHOLE_NUMBER = "Use um número inteiro.";

function entriesOf(valueMs: number): Entries {
  const [hours, minutes, seconds] = DURATION_UNITS.map((unit) => String(shownPart(valueMs, unit)));
  return { hours, minutes, seconds };
}

/**
 * A duration edited as hours, minutes and seconds. Each input keeps what was typed, so a refused
 * entry such as 1.5 stays visible and the browser's own check marks it and blocks the form, while
 * the value keeps only whole units: what is stored is always what the inputs show. Entries the
 * browser takes as numbers but that are not written as whole numbers (5e1, -0) are marked by the
 * field itself, and text the browser cannot read as a number (5e while typing 5e1) changes nothing.
 */
export function DurationField({ label, valueMs, onChange }: DurationFieldProps) {
  const [shownFor, setShownFor] = useState(valueMs);
  const [entries, setEntries] = useState(() => entriesOf(valueMs));

  // A value set from outside (stored in another window, or the split of a carried 75 min)
  // replaces the typed texts.
  if (shownFor !== valueMs) {
    setShownFor(valueMs);
    setEntries(entriesOf(valueMs));
  }

  const inputs = useRef<Partial<Record<keyof Entries, HTMLInputElement | null>>>({});
  useEffect(() => {
    for (const { key } of DURATION_UNITS) {
      const input = inputs.current[key];
      if (!input) continue;
      // The browser's own message where it has one (1.5 is off the step); this one otherwise.
      input.setCustomValidity("");
      if (!isWholeEntry(entries[key]) && input.validity.valid) {
        input.setCustomValidity(NOT_WHOLE_NUMBER);
      }
    }
  }, [entries]);

  function change(unit: (typeof DURATION_UNITS)[number], input: HTMLInputElement) {
    const entry = input.value;
    if (input.validity.badInput || !isWholeEntry(entry)) {
      setEntries({ ...entries, [unit.key]: entry });
      return;
    }
    // A whole entry is split again at once (75 min shows as 1 h 15 min); an emptied input stays
    // empty while the learner types its new number.
    const next = changePart(valueMs, unit, entry);
    setShownFor(next);
    setEntries({ ...entriesOf(next), ...(entry.trim() === "" ? { [unit.key]: "" } : {}) });
    if (next !== valueMs) onChange(next);
  }

  return (
    <fieldset className="duration-field">
      <legend>{label}</legend>
      <div className="duration-inputs">
        {DURATION_UNITS.map((unit) => (
          <label key={unit.key} className="duration-part">
            <input
              type="number"
              min={0}
              max={unit.max}
              step={1}
              inputMode="numeric"
              aria-label={`${label}: ${unit.name.toLowerCase()}`}
              value={entries[unit.key]}
              ref={(input) => {
                inputs.current[unit.key] = input;
              }}
              onChange={(event) => change(unit, event.target)}
            />
            <span className="duration-unit" aria-hidden="true">
              {unit.unit}
            </span>
          </label>
        ))}
      </div>
    </fieldset>
  );
}
