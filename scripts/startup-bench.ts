// Start-up and memory of the desktop program against a bare WebKitGTK window (both built by
// scripts/bench.sh into build/bench/): the median of cold starts from exec to the first
// interactive frame of the overview with a 1 MiB workspace, and the summed proportional set size
// of every process of each one minute after start.
import { spawn, spawnSync, type ChildProcess } from "node:child_process";
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

const PROGRAM = resolve(process.env.IVRA_STARTUP_PROGRAM ?? "build/bench/host/ivra");
const BASELINE = resolve("build/bench/host/bench/startup_baseline");
const WORKSPACE = resolve(process.env.IVRA_BENCH_DATA ?? "build/bench/data", "workspace-1mib.json");
const RUNS = Number(process.env.IVRA_STARTUP_RUNS ?? 10);
const MEMORY_SECONDS = Number(process.env.IVRA_STARTUP_MEMORY_SECONDS ?? 60);

interface ProbeReport {
  timeOrigin: number;
  responseEnd: number;
  domContentLoaded: number;
  interactive: number;
  /** the page's own "ivra:" user-timing marks, by name without the prefix */
  marks: Record<string, number>;
  /** the main region's alert text: the program opened on an error rather than the workspace */
  alert: string | null;
}

/** Where each program starts: the screen and the session bus. */
interface Session {
  display: string;
  bus: string;
}

interface Start {
  child: ChildProcess;
  spawnedAt: number;
  report: Promise<{ at: number; probe: ProbeReport }>;
  folder: string;
}

/** A screen that holds either window whole at the program's initial size, 1280 × 850. */
function startDisplay(): Promise<{ display: string; stop(): void }> {
  const xvfb = spawn(
    "Xvfb",
    ["-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
    {
      stdio: ["ignore", "pipe", "ignore"],
    },
  );
  return new Promise((done, fail) => {
    xvfb.stdout.once("data", (chunk: Buffer) =>
      done({ display: `:${chunk.toString().trim()}`, stop: () => xvfb.kill() }),
    );
    xvfb.once("error", fail);
  });
}

/**
 * A session bus of the benchmark's own, shared by every start as a desktop session's is. Without
 * one, each start would launch a bus and an accessibility bus of its own (the toolkit's
 * autolaunch), timed as part of the start and left running after it.
 */
function startSessionBus(): Promise<{ address: string; stop(): void }> {
  const bus = spawn("dbus-daemon", ["--session", "--nofork", "--print-address=1"], {
    detached: true,
    stdio: ["ignore", "pipe", "ignore"],
  });
  return new Promise((done, fail) => {
    bus.stdout.once("data", (chunk: Buffer) =>
      done({
        address: chunk.toString().trim(),
        // The whole group: the bus and the services it started (the accessibility bus).
        stop: () => process.kill(-bus.pid!, "SIGKILL"),
      }),
    );
    bus.once("error", fail);
  });
}

let seeded: { text: string; revision: number } | null = null;

/**
 * The 1 MiB workspace as a learner who has used the program that long keeps it: the first-steps
 * guide already left, so that no modal dialog keeps the overview from being interactive.
 */
function seededWorkspace(): { text: string; revision: number } {
  if (seeded !== null) return seeded;
  const workspace = JSON.parse(readFileSync(WORKSPACE, "utf8")) as {
    revision: number;
    settings: { guide?: unknown };
  };
  workspace.settings.guide ??= { version: 1, status: "completed" };
  seeded = { text: JSON.stringify(workspace), revision: workspace.revision };
  return seeded;
}

/**
 * A data folder holding the seeded workspace, as the program's store writes it: the document is
 * a TEXT value (readfile gives a BLOB, which the store refuses as "não é um texto").
 */
function seedDataFolder(dataHome: string): void {
  const { text, revision } = seededWorkspace();
  const folder = join(dataHome, "app.ivra.workspace");
  mkdirSync(folder, { recursive: true });
  const documentFile = join(dataHome, "workspace.json");
  writeFileSync(documentFile, text);
  const sql = `
    PRAGMA journal_mode = WAL;
    CREATE TABLE workspace (id INTEGER PRIMARY KEY CHECK (id = 1),
      revision INTEGER NOT NULL CHECK (revision >= 0), document TEXT NOT NULL,
      updated_at TEXT NOT NULL);
    PRAGMA user_version = 1;
    INSERT INTO workspace VALUES (1, ${revision}, CAST(readfile('${documentFile}') AS TEXT),
      '2026-01-01T00:00:00.000Z');`;
  const result = spawnSync("sqlite3", [join(folder, "ivra.sqlite3")], { input: sql });
  if (result.status !== 0) throw new Error(`sqlite3: ${result.stderr.toString()}`);
}

function start(binary: string, session: Session, seeded: boolean): Start {
  const folder = mkdtempSync(join(tmpdir(), "ivra-startup-"));
  const env: NodeJS.ProcessEnv = {
    ...process.env,
    DISPLAY: session.display,
    DBUS_SESSION_BUS_ADDRESS: session.bus,
    WEBKIT_DISABLE_COMPOSITING_MODE: "1",
    XDG_DATA_HOME: join(folder, "data"),
    XDG_CACHE_HOME: join(folder, "cache"),
    XDG_CONFIG_HOME: join(folder, "config"),
    XDG_RUNTIME_DIR: join(folder, "run"),
  };
  for (const key of ["XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"]) {
    mkdirSync(env[key]!, { recursive: true, mode: 0o700 });
  }
  if (seeded) seedDataFolder(env.XDG_DATA_HOME!);
  const spawnedAt = Date.now();
  const child = spawn(binary, [], { env, detached: true, stdio: ["ignore", "pipe", "ignore"] });
  const report = new Promise<{ at: number; probe: ProbeReport }>((done, fail) => {
    let buffered = "";
    child.stdout!.on("data", (chunk: Buffer) => {
      buffered += chunk.toString();
      const line = buffered.split("\n").find((entry) => entry.startsWith("ivra-startup-probe "));
      if (line) done({ at: Date.now(), probe: JSON.parse(line.slice(19)) as ProbeReport });
    });
    child.once("exit", () => fail(new Error(`${binary} terminou antes de ficar interativo`)));
  });
  return { child, spawnedAt, report, folder };
}

function stop(run: Start): void {
  try {
    process.kill(-run.child.pid!, "SIGKILL");
  } catch {
    // already gone
  }
  rmSync(run.folder, { recursive: true, force: true });
}

/** Every process descended from `root`, itself included. */
function processTree(root: number): number[] {
  const parents = new Map<number, number>();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {
      // exited meanwhile
    }
  }
  const tree = [root];
  for (let index = 0; index < tree.length; index += 1) {
    for (const [pid, parent] of parents) if (parent === tree[index]) tree.push(pid);
  }
  return tree;
}

function pssKiB(pid: number): number {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
    return Number(/^Pss:\s+(\d+) kB/m.exec(rollup)?.[1] ?? 0);
  } catch {
    return 0;
  }
}

function processName(pid: number): string {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "?";
  }
}

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value: number) => `${value.toFixed(0)} ms`;

interface Phases {
  hostStart: number[];
  domContentLoaded: number[];
  page: number[];
  marks: Map<string, number[]>;
}

const newPhases = (): Phases => ({
  hostStart: [],
  domContentLoaded: [],
  page: [],
  marks: new Map(),
});

async function timeStarts(session: Session) {
  const program: number[] = [];
  const baseline: number[] = [];
  const phases = { program: newPhases(), baseline: newPhases() };
  for (let index = 0; index < RUNS; index += 1) {
    for (const which of ["program", "baseline"] as const) {
      const run = start(which === "program" ? PROGRAM : BASELINE, session, which === "program");
      try {
        const { at, probe } = await run.report;
        if (probe.alert !== null) throw new Error(`${which} abriu com um erro: ${probe.alert}`);
        (which === "program" ? program : baseline).push(at - run.spawnedAt);
        phases[which].hostStart.push(probe.timeOrigin - run.spawnedAt);
        phases[which].domContentLoaded.push(probe.domContentLoaded);
        phases[which].page.push(probe.interactive);
        for (const [name, at] of Object.entries(probe.marks)) {
          const times = phases[which].marks.get(name) ?? [];
          phases[which].marks.set(name, [...times, at]);
        }
      } finally {
        stop(run);
      }
    }
  }
  return { program, baseline, phases };
}

/** Where the start went: the process and engine start, then the page in the engine. */
function describePhases(phases: Phases): string {
  return `exec to page start ${ms(median(phases.hostStart))}, page start to interactive ${ms(median(phases.page))} (DOMContentLoaded at ${ms(median(phases.domContentLoaded))})`;
}

/** The page's own steps, each the median time after page start at which it was reached. */
function describeMarks(phases: Phases): string {
  return [...phases.marks]
    .map(([name, times]) => ({ name, at: median(times) }))
    .sort((a, b) => a.at - b.at)
    .map(({ name, at }) => `${name} ${ms(at)}`)
    .join(", ");
}

/**
 * Both programs at once, each on a screen of its own: on one screen the window on top keeps a
 * window-sized paint buffer (4 MB at 1280 × 850) that the covered one does not, and the figure
 * would depend on which window the server happened to stack last.
 */
async function measureMemory(session: Session) {
  const ownScreen = await startDisplay();
  const runs = [
    start(PROGRAM, session, true),
    start(BASELINE, { ...session, display: ownScreen.display }, false),
  ];
  try {
    await Promise.all(runs.map((run) => run.report));
    await new Promise((done) => setTimeout(done, MEMORY_SECONDS * 1000));
    return runs.map((run) =>
      processTree(run.child.pid!).map((pid) => ({ name: processName(pid), kib: pssKiB(pid) })),
    );
  } finally {
    runs.forEach(stop);
    ownScreen.stop();
  }
}

async function main() {
  for (const file of [PROGRAM, BASELINE, WORKSPACE]) {
    if (!existsSync(file)) throw new Error(`falta ${file}: rode scripts/bench.sh`);
  }
  const display = await startDisplay();
  const bus = await startSessionBus();
  const session: Session = { display: display.display, bus: bus.address };
  try {
    const starts = await timeStarts(session);
    const programMedian = median(starts.program);
    const baselineMedian = median(starts.baseline);
    console.log(`start to interactive overview, 1 MiB workspace, median of ${RUNS} cold starts:`);
    console.log(
      `  program  ${ms(programMedian)}   baseline ${ms(baselineMedian)}   ratio ${(programMedian / baselineMedian).toFixed(2)}x (target <= 1.3x)`,
    );
    console.log(`  program phases (medians): ${describePhases(starts.phases.program)}`);
    console.log(`  baseline phases (medians): ${describePhases(starts.phases.baseline)}`);
    console.log(
      `  program page steps (medians after page start): ${describeMarks(starts.phases.program)}`,
    );
    const [program, baseline] = await measureMemory(session);
    const total = (tree: { kib: number }[]) =>
      tree.reduce((sum, entry) => sum + entry.kib, 0) / 1024;
    const describe = (tree: { name: string; kib: number }[]) =>
      tree
        .filter((entry) => entry.kib > 0)
        .map((entry) => `${entry.name} ${(entry.kib / 1024).toFixed(1)} MB`)
        .join(", ");
    console.log(`summed PSS ${MEMORY_SECONDS} s after start:`);
    console.log(`  program  ${total(program).toFixed(1)} MB (${describe(program)})`);
    console.log(`  baseline ${total(baseline).toFixed(1)} MB (${describe(baseline)})`);
    console.log(
      `  difference ${(total(program) - total(baseline)).toFixed(1)} MB (target <= 60 MB)`,
    );
  } finally {
    bus.stop();
    display.stop();
  }
}

await main();
