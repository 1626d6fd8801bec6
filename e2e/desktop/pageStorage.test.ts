import { afterAll, expect, it } from "vitest";
import {
  createSandbox,
  instanceLockIsFree,
  invoke,
  removeSandbox,
  startDesktop,
  waitFor,
} from "./support/desktopHost";

const sandbox = createSandbox();

afterAll(() => removeSandbox(sandbox));

it("keeps what the page stored right before its window closed", async () => {
  const first = await startDesktop(sandbox);
  try {
    await first.driver.executeAsyncScript(
      `const done = arguments[0];
       const open = indexedDB.open("e2e-restart", 1);
       open.onupgradeneeded = () => open.result.createObjectStore("items");
       open.onsuccess = () => {
         const tx = open.result.transaction("items", "readwrite");
         tx.objectStore("items").put("guardado", "key");
         tx.oncomplete = () => { open.result.close(); done(); };
       };`,
    );
    await first.driver.executeScript(`localStorage.setItem("e2e.restart", "guardado");`);
    // The program's own way out: the page closes its window.
    await invoke(first.driver, "window_close").catch(() => undefined);
    await waitFor(() => (instanceLockIsFree(sandbox) ? true : undefined), "the program to end");
  } finally {
    await first.stop();
  }

  const second = await startDesktop(sandbox);
  try {
    const stored = await second.driver.executeAsyncScript<unknown>(
      `const done = arguments[0];
       const open = indexedDB.open("e2e-restart", 1);
       open.onsuccess = () => {
         const get = open.result.transaction("items").objectStore("items").get("key");
         get.onsuccess = () => done([localStorage.getItem("e2e.restart"), get.result ?? null]);
       };
       open.onerror = () => done([localStorage.getItem("e2e.restart"), "open failed"]);`,
    );
    expect(stored).toEqual(["guardado", "guardado"]);
  } finally {
    await second.stop();
  }
});
