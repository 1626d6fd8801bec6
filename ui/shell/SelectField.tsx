interface SelectFieldProps<V extends string> {
  id: string;
  label: string;
  value: V;
  /** The choices in the order shown, each value with its text. */
  choices: ReadonlyArray<readonly [V, string]>;
  onChange: (value: V) => void;
}

/** A labelled drop-down in the style's field look. */
export function SelectField<V extends string>({
  id,
  label,
  value,
  choices,
  onChange,
}: SelectFieldProps<V>) {
  return (
    <div className="field">
      <label htmlFor={id}>{label}</label>
      <select id={id} value={value} onChange={(event) => onChange(event.target.value as V)}>
        {choices.map(([choice, text]) => (
          <option key={choice} value={choice}>
            {text}
          </option>
        ))}
      </select>
    </div>
  );
}
