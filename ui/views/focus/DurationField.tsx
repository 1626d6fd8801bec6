import { DURATION_UNITS, changePart, shownPart } from "./durationParts";

interface DurationFieldProps {
  label: string;
  valueMs: number;
  onChange: (valueMs: number) => void;
}

/** A duration edited as hours, minutes and seconds; the inputs always show the value split again. */
export function DurationField({ label, valueMs, onChange }: DurationFieldProps) {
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
              value={shownPart(valueMs, unit)}
              onChange={(event) => onChange(changePart(valueMs, unit, event.target.value))}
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
