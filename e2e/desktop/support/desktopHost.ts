/**
 * Starts the real desktop program under WebKitWebDriver in a private sandbox (its own data,
 * cache, config and runtime folders, its own session bus) and drives it with selenium-webdriver.
 */
import { spawn, spawnSync, type ChildProcess } from "node:child_process";
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { Builder, type WebDriver } from "selenium-webdriver";
import { guideLeftWorkspaceText } from "../../support/guideLeftWorkspace";

export const hostBinary = resolve(process.env.IVRA_HOST_BINARY ?? "build/test/host/ivra");
const webDriverBinary = "/usr/bin/WebKitWebDriver";
const applicationId = "app.ivra.workspace";

/** Which session bus the program gets. */
export type BusKind =
  | "empty" // a bus without any service: no notification server
  | "notifications"; // a bus with python3-dbusmock's notification daemon

export interface Sandbox {
  root: string;
  env: NodeJS.ProcessEnv;
  dataDir: string;
  runtimeDir: string;
  /** Every address the test opener was asked to open, one per line. */
  openerLog: string;
  /** The user's downloads folder, as the sandbox's user-dirs.dirs names it. */
  downloadsDir: string;
  notificationLog: string;
}

/**
 * Temporary XDG folders, plus a default handler for web addresses and folders that only
 * writes down what it was given, so the program's opener can be observed.
 */
export function createSandbox(): Sandbox {
  const root = mkdtempSync(join(tmpdir(), "ivra-e2e-"));
  const folders = {
    XDG_DATA_HOME: join(root, "data"),
    XDG_CACHE_HOME: join(root, "cache"),
    XDG_CONFIG_HOME: join(root, "config"),
    XDG_RUNTIME_DIR: join(root, "run"),
  };
  for (const folder of Object.values(folders)) mkdirSync(folder, { recursive: true, mode: 0o700 });

  const openerLog = join(root, "opened.log");
  const openerScript = join(root, "opener.sh");
  writeFileSync(openerScript, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openerLog}'\n`);
  chmodSync(openerScript, 0o755);
  const applications = join(folders.XDG_DATA_HOME, "applications");
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    join(applications, "ivra-test-opener.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Ivra test opener",
      `Exec=${openerScript} %u`,
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;inode/directory;",
      "NoDisplay=true",
      "",
    ].join("\n"),
  );
  writeFileSync(
    join(folders.XDG_CONFIG_HOME, "mimeapps.list"),
    [
      "[Default Applications]",
      "x-scheme-handler/http=ivra-test-opener.desktop",
      "x-scheme-handler/https=ivra-test-opener.desktop",
      "inode/directory=ivra-test-opener.desktop",
      "",
    ].join("\n"),
  );

  const downloadsDir = join(root, "downloads");
  writeFileSync(
    join(folders.XDG_CONFIG_HOME, "user-dirs.dirs"),
    `XDG_DOWNLOAD_DIR="${downloadsDir}"\n`,
  );

  const env: NodeJS.ProcessEnv = {
    ...process.env,
    ...folders,
    WEBKIT_DISABLE_COMPOSITING_MODE: "1",
    NO_AT_BRIDGE: "1",
    GIO_USE_VFS: "local",
  };
  delete env.DBUS_SESSION_BUS_ADDRESS;
  return {
    root,
    env,
    dataDir: join(folders.XDG_DATA_HOME, applicationId),
    runtimeDir: folders.XDG_RUNTIME_DIR,
    openerLog,
    downloadsDir,
    notificationLog: join(root, "notifications.log"),
  };
}

export function readLog(path: string): string[] {
  try {
    return readFileSync(path, "utf8").split("\n").filter(Boolean);
  } catch {
    return [];
  }
}

async function freePort(): Promise<number> {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once("error", fail);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      server.close(() => done(port));
    });
  });
}

export async function waitFor<T>(
  probe: () => T | undefined | Promise<T | undefined>,
  what: string,
  timeoutMs = 15_000,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

export interface DesktopRun {
  sandbox: Sandbox;
  driver: WebDriver;
  /** Stops the session, the driver and the session bus. */
  stop(): Promise<void>;
}

export interface StartOptions {
  /** Leave a new sandbox without a database, as a first start finds it, so the guide opens. */
  showGuide?: boolean;
}

/**
 * Stores a workspace text in the database the program would create, as its first start would
 * have stored it, unless the sandbox has a database already. The program then starts on it as
 * on any stored workspace.
 */
export function storeWorkspace(sandbox: Sandbox, text: string): void {
  const database = join(sandbox.dataDir, "ivra.sqlite3");
  if (existsSync(database)) return;
  mkdirSync(sandbox.dataDir, { recursive: true, mode: 0o700 });
  const revision = (JSON.parse(text) as { revision: number }).revision;
  const updatedAt = new Date().toISOString().replace("Z", "+00:00");
  sqlite(
    database,
    [
      "CREATE TABLE workspace (id INTEGER PRIMARY KEY CHECK (id = 1),",
      "revision INTEGER NOT NULL CHECK (revision >= 0), document TEXT NOT NULL,",
      "updated_at TEXT NOT NULL);",
      `INSERT INTO workspace VALUES (1, ${revision}, '${text.replaceAll("'", "''")}', '${updatedAt}');`,
      "PRAGMA user_version = 1;",
    ].join(" "),
  );
}

/**
 * Starts WebKitWebDriver inside a private session bus and opens a session on the program. A new
 * sandbox gets a workspace whose first-steps guide was already left, unless `showGuide` asks for
 * a true first start.
 */
export async function startDesktop(
  sandbox: Sandbox,
  bus: BusKind = "empty",
  options: StartOptions = {},
): Promise<DesktopRun> {
  // A new workspace whose guide was already left, so no dialog covers the window.
  if (!options.showGuide) storeWorkspace(sandbox, guideLeftWorkspaceText());
  const port = await freePort();
  const busConfig = join(sandbox.root, "session-bus.conf");
  writeFileSync(
    busConfig,
    [
      "<!DOCTYPE busconfig PUBLIC '-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN'",
      " 'http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd'>",
      "<busconfig>",
      "  <type>session</type>",
      `  <listen>unix:dir=${sandbox.root}</listen>`,
      "  <auth>EXTERNAL</auth>",
      "  <policy context='default'>",
      "    <allow send_destination='*' eavesdrop='true'/>",
      "    <allow eavesdrop='true'/>",
      "    <allow own='*'/>",
      "  </policy>",
      "</busconfig>",
      "",
    ].join("\n"),
  );
  const mock =
    bus === "notifications"
      ? `/usr/bin/python3 -m dbusmock --template notification_daemon -l '${sandbox.notificationLog}' &\n` +
        "for i in $(seq 100); do dbus-send --session --print-reply --dest=org.freedesktop.DBus " +
        "/org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner " +
        "string:org.freedesktop.Notifications 2>/dev/null | grep -q true && break; sleep 0.1; done\n"
      : "";
  const script = `${mock}exec ${webDriverBinary} --port=${port}\n`;
  const child: ChildProcess = spawn(
    "dbus-run-session",
    [`--config-file=${busConfig}`, "--", "sh", "-c", script],
    { env: sandbox.env, stdio: ["ignore", "ignore", "inherit"], detached: true },
  );

  // The whole process group: the bus, the mock server, the driver and the program it started.
  const stopProcesses = async () => {
    const signal = (name: NodeJS.Signals) => {
      try {
        if (child.pid !== undefined) process.kill(-child.pid, name);
      } catch {
        // already gone
      }
    };
    signal("SIGTERM");
    await new Promise((done) => setTimeout(done, 500));
    signal("SIGKILL");
  };

  try {
    await waitFor(async () => {
      try {
        const response = await fetch(`http://127.0.0.1:${port}/status`);
        return response.ok ? true : undefined;
      } catch {
        return undefined;
      }
    }, "WebKitWebDriver");
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: "ivra",
        "webkitgtk:browserOptions": { binary: hostBinary, args: ["--automation"] },
      })
      .build();
    await driver.manage().setTimeouts({ script: 30_000 });
    return {
      sandbox,
      driver,
      async stop() {
        try {
          await driver.quit();
        } catch {
          // the program may have ended already
        }
        await stopProcesses();
      },
    };
  } catch (error) {
    await stopProcesses();
    throw error;
  }
}

export function removeSandbox(sandbox: Sandbox): void {
  rmSync(sandbox.root, { recursive: true, force: true });
}

/** The outcome of one __IVRA_HOST__.invoke call made by the page. */
export type CallOutcome =
  | { ok: true; value: unknown; keys: string[] | null }
  | { ok: false; error: unknown; errorType: string };

/**
 * Calls the bridge from the page, as the UI does, and reports how its promise settled.
 * WebDriver carries arguments as JSON, so { $number: "NaN" } stands for a number JSON cannot
 * express and becomes that number inside the page.
 */
export async function invoke(
  driver: WebDriver,
  name: string,
  args?: unknown,
): Promise<CallOutcome> {
  return driver.executeAsyncScript<CallOutcome>(
    `const [name, rawArgs, done] = arguments;
     const revive = (value) =>
       value && typeof value === "object"
         ? "$number" in value
           ? Number(value.$number)
           : Array.isArray(value)
             ? value.map(revive)
             : Object.fromEntries(Object.entries(value).map(([key, item]) => [key, revive(item)]))
         : value;
     const args = revive(rawArgs);
     window.__IVRA_HOST__.invoke(name, args).then(
       (value) => done({ ok: true, value,
         keys: value && typeof value === "object" && !Array.isArray(value) ? Object.keys(value) : null }),
       (error) => done({ ok: false, error, errorType: typeof error }));`,
    name,
    args,
  );
}

/**
 * Runs sqlite3 on a database file and gives its output. The program may be writing at that
 * moment (a running timer stores every second), so the shell waits for its lock as the host does.
 */
export function sqlite(database: string, sql: string): string {
  const run = spawnSync("sqlite3", ["-cmd", ".timeout 5000", database, sql], {
    encoding: "utf8",
    maxBuffer: 1 << 28,
  });
  if (run.status !== 0) throw new Error(`sqlite3 failed: ${run.stderr}`);
  return run.stdout.trim();
}

/** True when no program holds the single-instance lock of the sandbox. */
export function instanceLockIsFree(sandbox: Sandbox): boolean {
  const lock = join(sandbox.runtimeDir, `${applicationId}.lock`);
  return spawnSync("flock", ["-n", lock, "true"]).status === 0;
}
