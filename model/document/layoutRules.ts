import { DASHBOARD_BLOCKS } from "./enums";

export const DASHBOARD_LAYOUT_MESSAGE = "O painel deve conter os cinco blocos, sem repetições";

/** Whether the two lists hold each of the five dashboard blocks exactly once. */
export function isCompleteDashboardLayout(
  primary: readonly string[],
  secondary: readonly string[],
) {
  const names = [...primary, ...secondary];
  const known = new Set<string>(DASHBOARD_BLOCKS);
  return (
    names.length === DASHBOARD_BLOCKS.length &&
    new Set(names).size === names.length &&
    names.every((name) => known.has(name))
  );
}
