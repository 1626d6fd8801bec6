import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { afterEach, describe, expect, it } from "vitest";
import { createSandbox, hostBinary, removeSandbox, type Sandbox } from "./support/desktopHost";

let sandbox: Sandbox | undefined;

afterEach(() => {
  if (sandbox) removeSandbox(sandbox);
  sandbox = undefined;
});

function start(env: NodeJS.ProcessEnv) {
  return spawnSync(hostBinary, [], { env, timeout: 30_000, encoding: "utf8" });
}

describe("start-up failures", () => {
  it("end with status 101 and the cause on standard error, without a display", () => {
    sandbox = createSandbox();
    const env = { ...sandbox.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const run = start(env);
    expect(run.status).toBe(101);
    expect(run.stderr).toMatch(/^Não foi possível iniciar o Ivra\.: .+\n$/);
    expect(existsSync(sandbox.dataDir)).toBe(false);
  });

  it("report a data folder that cannot be resolved", () => {
    sandbox = createSandbox();
    const run = start({ ...sandbox.env, XDG_DATA_HOME: "relativo/dados" });
    expect(run.status).toBe(101);
    expect(run.stderr).toBe(
      "Não foi possível iniciar o Ivra.: Não foi possível localizar a pasta de dados do Ivra: " +
        "a pasta de dados do usuário não é um caminho absoluto: relativo/dados\n",
    );
  });
});
