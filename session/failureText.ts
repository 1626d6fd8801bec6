export const UNKNOWN_FAILURE_TEXT = "Não foi possível salvar os dados no computador.";

/** The learner-facing text of a failure: an error's message, a plain text as it is. */
export function failureText(reason: unknown, fallback = UNKNOWN_FAILURE_TEXT): string {
  if (reason instanceof Error) {
    return reason.message || fallback;
  }
  if (typeof reason === "string") {
    return reason;
  }
  return fallback;
}
