/** The id of a form's error: one form is open at a time, in its dialog. */
export const FORM_ERROR_ID = "form-error";

interface FieldFaultOptions {
  /** The field's own description, kept first. */
  description?: string;
  /** The element that says the error; the form's error by default. */
  errorId?: string;
}

/**
 * The attributes of a field: when the error shown is about it, it is marked invalid and
 * described by the error (after its own description, if any).
 */
export function fieldFault(atFault: boolean, options: FieldFaultOptions = {}) {
  const { description, errorId = FORM_ERROR_ID } = options;
  if (!atFault) return description ? { "aria-describedby": description } : {};
  const describedBy = description ? `${description} ${errorId}` : errorId;
  return { "aria-invalid": true, "aria-describedby": describedBy } as const;
}

interface FormFooterProps {
  error: string;
  saving: boolean;
  submitLabel: string;
  onCancel: () => void;
}

/** The form's error, then "Cancelar" and the submit button that reads "Salvando…" while saving. */
export function FormFooter({ error, saving, submitLabel, onCancel }: FormFooterProps) {
  return (
    <>
      {error !== "" && (
        <p id={FORM_ERROR_ID} className="form-error" role="alert">
          {error}
        </p>
      )}
      <div className="form-actions">
        <button type="button" className="button" onClick={onCancel}>
          Cancelar
        </button>
        <button type="submit" className="button primary" disabled={saving}>
          {saving ? "Salvando…" : submitLabel}
        </button>
      </div>
    </>
  );
}
