export type Enqueue = <T>(job: () => Promise<T>) => Promise<T>;

/**
 * A chain of promises: jobs run one at a time in the order they were queued,
 * and a failed job never blocks the ones after it.
 */
export function createJobQueue(): Enqueue {
  let tail: Promise<unknown> = Promise.resolve();
  return <T>(job: () => Promise<T>): Promise<T> => {
    const result = tail.then(job);
    tail = result.catch(() => undefined);
    return result;
  };
}
