import type { StudyValue } from "../../session";

/**
 * What a view reads from the study provider, for tests and benchmarks that render a view on
 * their own: a loaded workspace in browser storage with no error, unless `parts` says otherwise.
 */
export function studyValue(
  parts: Pick<StudyValue, "data" | "dispatch"> & Partial<StudyValue>,
): StudyValue {
  return {
    hydrated: true,
    error: null,
    concurrencySupported: true,
    storageKind: "browser",
    restoreWorkspace: async () => true,
    ...parts,
  };
}
