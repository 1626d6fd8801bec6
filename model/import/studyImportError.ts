/** Refusal of an import file: one "{path}: {message}" line per problem, in file order. */
export class StudyImportError extends Error {
  readonly issues: readonly string[];

  constructor(issues: readonly string[]) {
    super(issues.join("\n"));
    this.name = "StudyImportError";
    this.issues = [...issues];
  }
}

/** The line of a problem found at a dotted member path ("JSON" for the file as a whole). */
export function importIssueLine(path: readonly PropertyKey[], message: string): string {
  const dotted = path.map(String).join(".");
  return `${dotted === "" ? "JSON" : dotted}: ${message}`;
}
