// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import {
  createBackup,
  isDesktopHost,
  loadWorkspace,
  openDataFolder,
  readBackup,
  readDesktopInfo,
  saveWorkspace,
} from "./hostBridge";
import { installHost } from "./testing/hostDouble";

afterEach(() => installHost(undefined));

function recordingHost(answer: (name: string) => Promise<unknown>) {
  const calls: [string, unknown][] = [];
  installHost({
    invoke: (name, args) => {
      calls.push([name, args]);
      return answer(name);
    },
  });
  return calls;
}

describe("host bridge", () => {
  it("knows whether the page runs inside the desktop host", () => {
    expect(isDesktopHost()).toBe(false);
    recordingHost(() => Promise.resolve(null));
    expect(isDesktopHost()).toBe(true);
  });

  it("sends each command with exactly its argument names", async () => {
    const calls = recordingHost(() => Promise.resolve(null));
    await loadWorkspace();
    await saveWorkspace("{}", null);
    await saveWorkspace("{}", 4, true);
    await readDesktopInfo();
    await createBackup();
    await readBackup("manual-2025-03-01T12-34-56-250000000Z.json");
    await openDataFolder();
    expect(calls).toEqual([
      ["load_workspace", {}],
      ["save_workspace", { document: "{}", expectedRevision: null, backupBefore: false }],
      ["save_workspace", { document: "{}", expectedRevision: 4, backupBefore: true }],
      ["desktop_info", {}],
      ["create_backup", {}],
      ["read_backup", { name: "manual-2025-03-01T12-34-56-250000000Z.json" }],
      ["open_data_folder", {}],
    ]);
  });

  it("passes results through and turns a rejection back into the host's plain text", async () => {
    recordingHost((name) =>
      name === "read_backup"
        ? Promise.reject(new Error("O backup não existe."))
        : Promise.resolve('{"version":1}'),
    );
    await expect(loadWorkspace()).resolves.toBe('{"version":1}');
    await expect(readBackup("x.json")).rejects.toBe("O backup não existe.");
  });
});
