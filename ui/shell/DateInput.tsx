import type { InputHTMLAttributes } from "react";

type DateInputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "type" | "value"> & {
  /** The chosen day as YYYY-MM-DD, or "" for none. */
  value: string;
};

/**
 * A date field. The desktop window's engine writes today's date, faint, in an empty one, which
 * reads as a day already chosen (and is the computer's day, not São Paulo's): there the field
 * shows the format instead, as other engines do, until it is being filled in.
 */
export function DateInput({ value, ...props }: DateInputProps) {
  return (
    <span className="date-input">
      <input {...props} type="date" value={value} data-empty={value === "" || undefined} />
      <span className="date-input-hint" aria-hidden="true">
        dd/mm/aaaa
      </span>
    </span>
  );
}
