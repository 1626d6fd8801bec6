/** The paths that open the workspace: the root and the page file itself. */
export function isKnownPath(pathname: string): boolean {
  return pathname === "/" || pathname === "/index.html";
}
