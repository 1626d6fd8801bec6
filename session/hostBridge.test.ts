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
import { connectToHost, NO_HOST_TEXT } from "./bridge/hostClient";
import type { HostTransport, Invoke } from "./bridge/transport";
import {
  closeWindow,
  interceptWindowClose,
  notify,
  queryNotificationPermission,
  requestNotificationPermission,
} from "./hostShell";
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

  it("sends the shell services through the same client, with the same refusal rule", async () => {
    const calls = recordingHost((name) =>
      name === "notification_notify"
        ? Promise.reject(new Error("Não foi possível enviar a notificação: ServiceUnknown"))
        : Promise.resolve(true),
    );
    await interceptWindowClose(true);
    await closeWindow();
    await queryNotificationPermission();
    await requestNotificationPermission();
    await expect(notify("Foco", "Pausa")).rejects.toBe(
      "Não foi possível enviar a notificação: ServiceUnknown",
    );
    expect(calls).toEqual([
      ["window_intercept_close", { intercept: true }],
      ["window_close", {}],
      ["notification_permission", {}],
      ["notification_request_permission", {}],
      ["notification_notify", { title: "Foco", body: "Pausa" }],
    ]);
    installHost(undefined);
    await expect(notify("Foco", "Pausa")).rejects.toBe(NO_HOST_TEXT);
    await expect(loadWorkspace()).rejects.toBe(NO_HOST_TEXT);
  });

  it("hands the host's transport to the page's own client once", async () => {
    const made: Invoke[] = [];
    const transport: HostTransport = {
      post: (message) => Promise.resolve(`1${JSON.stringify(message.name)}`),
      fetch: () => Promise.reject(new Error("unused")),
    };
    installHost({
      invoke: (name, args, options) => made[0](name, args, options),
      connect: (makeClient) => {
        if (made.length > 0) return false;
        made.push(makeClient(transport));
        return true;
      },
    });
    connectToHost();
    connectToHost();
    expect(made).toHaveLength(1);
    await expect(readDesktopInfo()).resolves.toBe("desktop_info");
  });
});
