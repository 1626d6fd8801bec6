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
        <p className="form-error" role="alert">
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
