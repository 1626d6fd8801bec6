// Functions run inside the page by the benchmark driver. They are serialised
// with Function.prototype.toString, so each one is self-contained.

export interface Measurement {
  dispatchMs: number[];
  baselineMs: number[];
  revisions: [number, number];
  error: string | null;
}

/** Waits for the harness to hydrate; gives its error text, or null. */
export async function waitForHydration(): Promise<string | null> {
  for (;;) {
    const study = window.__IVRA_BENCH__;
    if (study?.hydrated) {
      return study.error;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

/**
 * Starts a focus phase under the benchmark's owner, then times `rounds`
 * checkpoint dispatches, each from the call to the stored result, and as many
 * baseline writes of the same document. Where the page's clock counts whole
 * milliseconds (WebKit), each round times `batch` dispatches in a row and
 * counts their mean, so that a median is not rounded to the millisecond.
 */
export async function measureCheckpoints(args: {
  rounds: number;
  batch: number;
  browserBaseline: boolean;
}): Promise<Measurement> {
  const owner = "bench-owner";
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
  const study = () => window.__IVRA_BENCH__!;

  const settled = async (test: () => boolean) => {
    while (!test()) {
      await settle();
    }
  };

  const revisionBefore = study().data.revision;
  const started = await study().dispatch({ type: "timer.start", subjectId: null, ownerId: owner });
  if (!started) {
    return { dispatchMs: [], baselineMs: [], revisions: [0, 0], error: study().error };
  }
  await settled(() => study().data.revision > revisionBefore);
  const phaseId = study().data.timer.phaseId!;
  const firstRevision = study().data.revision;

  const openBenchDatabase = () =>
    new Promise<IDBDatabase>((resolve, reject) => {
      const request = indexedDB.open("bench-baseline", 1);
      request.onupgradeneeded = () => request.result.createObjectStore("documents");
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  const database = args.browserBaseline ? await openBenchDatabase() : null;
  const putDocument = (document: unknown) =>
    new Promise<void>((resolve, reject) => {
      const transaction = database!.transaction("documents", "readwrite");
      transaction.objectStore("documents").put(document, "current");
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error);
    });

  const dispatchMs: number[] = [];
  const baselineMs: number[] = [];
  let error: string | null = null;
  let dispatched = 0;
  for (let round = 0; round < args.rounds && error === null; round += 1) {
    await new Promise((resolve) => setTimeout(resolve, 5));
    const t0 = performance.now();
    for (let step = 0; step < args.batch; step += 1) {
      const action = {
        type: "timer.checkpoint" as const,
        deltaMs: 5,
        at: new Date().toISOString(),
        phaseId,
        ownerId: owner,
      };
      if (!(await study().dispatch(action))) {
        error = study().error ?? "dispatch gave false";
        break;
      }
      dispatched += 1;
    }
    const t1 = performance.now();
    if (error !== null) {
      break;
    }
    await settled(() => study().data.revision >= firstRevision + dispatched);
    if (study().error) {
      error = study().error;
      break;
    }
    dispatchMs.push((t1 - t0) / args.batch);

    if (database) {
      const document = study().data;
      const b0 = performance.now();
      const text = JSON.stringify(document);
      localStorage.setItem("orbel.workspace.v1", text);
      await putDocument(document);
      baselineMs.push(performance.now() - b0);
    }
  }
  database?.close();
  return { dispatchMs, baselineMs, revisions: [firstRevision, study().data.revision], error };
}

/** Restores the workspace text through the provider, as the data view would. */
export async function restoreInPage(
  text: string,
): Promise<{ applied: boolean; error: string | null }> {
  const study = window.__IVRA_BENCH__!;
  const applied = await study.restoreWorkspace(JSON.parse(text));
  await new Promise((resolve) => setTimeout(resolve, 50));
  return { applied, error: window.__IVRA_BENCH__!.error };
}

export interface MinuteRun {
  checkpoints: number;
  creditedMs: number;
  wallMs: number;
  error: string | null;
}

/**
 * Runs the study timer for `seconds` through the app's own timer driver (one
 * checkpoint a second, chained), then pauses it; gives how many checkpoints
 * were stored and the time credited next to the wall time measured here.
 */
export async function runTimerFor(seconds: number): Promise<MinuteRun> {
  const study = () => window.__IVRA_BENCH__!;
  const settle = () => new Promise((resolve) => setTimeout(resolve, 10));
  const driver = window.__IVRA_BENCH_TIMER__!({
    ownerId: "bench-minute-owner",
    dispatch: (action) => study().dispatch(action),
    readTimer: () => study().data.timer,
    locks: null,
    onChange: () => undefined,
  });
  const failed = (error: string | null): MinuteRun => {
    driver.dispose();
    return { checkpoints: 0, creditedMs: 0, wallMs: 0, error: error ?? "unknown failure" };
  };
  await driver.attemptOwnership();
  if (study().data.timer.status !== "idle") {
    await study().dispatch({ type: "timer.end", ownerId: "bench-minute-owner" });
  }
  await driver.start(null);
  const started = performance.now();
  while (study().data.timer.status !== "running") {
    if (study().error) return failed(study().error);
    await settle();
  }
  driver.syncLoop();
  const firstRevision = study().data.revision;
  const creditedBefore = study().data.timer.elapsedMs;
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const wallMs = performance.now() - started;
  const checkpoints = study().data.revision - firstRevision;
  await driver.pause();
  while (study().data.timer.status === "running") {
    await settle();
  }
  const creditedMs = study().data.timer.elapsedMs - creditedBefore;
  driver.dispose();
  return { checkpoints, creditedMs, wallMs, error: study().error };
}
