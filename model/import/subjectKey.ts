/** The form in which subject names are compared: trimmed, NFC, lower case by pt-BR rules. */
export function subjectKey(name: string): string {
  return name.trim().normalize("NFC").toLocaleLowerCase("pt-BR");
}
