import { useEffect, useState } from "react";

/**
 * How long the page stays blank before it shows the shell with its loading block. A load that
 * ends sooner (the usual case) paints its first frame once, with the workspace, instead of
 * laying out and painting the frame twice and flashing the loading block in between.
 */
export const LOADING_DELAY_MS = 400;

/** Whether the shell should show itself before the workspace is loaded. */
export function useLoadingDelay(hydrated: boolean): boolean {
  const [waited, setWaited] = useState(false);
  useEffect(() => {
    if (hydrated || waited) return;
    const timeout = setTimeout(() => setWaited(true), LOADING_DELAY_MS);
    return () => clearTimeout(timeout);
  }, [hydrated, waited]);
  return waited;
}
