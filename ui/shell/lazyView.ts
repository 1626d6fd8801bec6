import { lazy, type ComponentType } from "react";

/**
 * A view's chunk that could not be fetched: the network failed, or the site was updated while
 * the page was open and the chunk it names no longer exists. Rendering again cannot help (React
 * keeps a failed chunk failed); loading the page again fetches the current one.
 */
export class ViewChunkError extends Error {
  constructor(cause: unknown) {
    super("Não foi possível carregar esta parte da interface.", { cause });
    this.name = "ViewChunkError";
  }
}

/** A view loaded from its own chunk the first time it is rendered. */
export function lazyView<Props>(load: () => Promise<ComponentType<Props>>) {
  return lazy(() =>
    load().then(
      (component) => ({ default: component }),
      (reason: unknown) => {
        throw new ViewChunkError(reason);
      },
    ),
  );
}
