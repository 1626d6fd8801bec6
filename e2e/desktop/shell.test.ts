import { spawnSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { By } from "selenium-webdriver";
import { hostBinary, instanceLockIsFree, invoke, readLog, waitFor } from "./support/desktopHost";
import { startDesktopSuite } from "./support/desktopSuite";

const run = startDesktopSuite();

/** Puts a link into the page and clicks it as a user would. */
async function clickLink(href: string, target?: string): Promise<void> {
  await run.driver.executeScript(
    `const [href, target] = arguments;
     const link = document.createElement("a");
     link.id = "e2e-link";
     link.href = href;
     link.textContent = "link";
     link.style.cssText = "position:fixed;top:0;left:0;z-index:2147483647;padding:8px;background:#fff";
     if (target) link.target = target;
     document.getElementById("e2e-link")?.remove();
     document.body.append(link);`,
    href,
    target ?? null,
  );
  await run.driver.findElement(By.id("e2e-link")).click();
}

async function opened(address: string): Promise<void> {
  await waitFor(
    () => (readLog(run.sandbox.openerLog).includes(address) ? true : undefined),
    `${address} to be handed to the opener`,
  );
}

describe("the main window", () => {
  it("keeps the page on its own origin and sends web addresses to the browser", async () => {
    const { driver, sandbox } = run;
    const start = await driver.getCurrentUrl();

    await clickLink("mailto:someone@example.com");
    await clickLink("https://example.com/estudos?q=1");
    await opened("https://example.com/estudos?q=1");
    await clickLink("https://example.org/nova-janela", "_blank");
    await opened("https://example.org/nova-janela");
    // The UI's own host name with an explicit port is somebody else's server.
    await clickLink("http://ivra.localhost:8080/");
    await opened("http://ivra.localhost:8080/");
    await driver.executeScript(`window.open("https://example.net/script", "_blank");`);
    await opened("https://example.net/script");
    // A stray "%" and a Latin-1 escape, as addresses in the wild hold them.
    await clickLink("https://example.com/busca?q=50%off&t=caf%E9");
    await opened("https://example.com/busca?q=50%off&t=caf%E9");
    await clickLink("file:///etc/hostname");

    // Opening runs on the worker pool in request order, so by now nothing else is coming.
    await new Promise((done) => setTimeout(done, 500));
    expect(readLog(sandbox.openerLog)).toEqual([
      "https://example.com/estudos?q=1",
      "https://example.org/nova-janela",
      "http://ivra.localhost:8080/",
      "https://example.net/script",
      "https://example.com/busca?q=50%off&t=caf%E9",
    ]);
    expect(await driver.getCurrentUrl()).toBe(start);
    expect(await driver.getAllWindowHandles()).toHaveLength(1);
  });

  it("hands a second start over to the running copy, which stays responsive", () => {
    // Once as a terminal starts it, once as a launcher does, with its startup id.
    for (const launch of [{}, { DESKTOP_STARTUP_ID: "ivra-test-1-host_TIME4242" }]) {
      const env = { ...run.sandbox.env, ...launch };
      const second = spawnSync(hostBinary, [], { env, timeout: 20_000 });
      expect(second.status).toBe(0);
      expect(second.stderr.toString()).toBe("");
    }
    return (async () => {
      expect(await run.driver.getAllWindowHandles()).toHaveLength(1);
      expect(await invoke(run.driver, "desktop_info")).toMatchObject({ ok: true });
    })();
  });

  it("vetoes a close request while the page intercepts it, until the page closes", async () => {
    const { driver, sandbox } = run;
    // Counted here and kept from the UI's own close handling, so the window stays open until
    // this test closes it.
    await driver.executeScript(
      `window.__closeRequests = 0;
       window.addEventListener("ivra:close-requested", (event) => {
         event.stopImmediatePropagation();
         window.__closeRequests++;
       }, { capture: true });`,
    );
    expect(await invoke(driver, "window_intercept_close", { intercept: true })).toMatchObject({
      ok: true,
      value: null,
    });
    expect(await invoke(driver, "window_intercept_close", {})).toMatchObject({
      ok: false,
      errorType: "string",
    });

    await invoke(driver, "automation_request_close");
    await invoke(driver, "automation_request_close");
    await waitFor(
      async () =>
        (await driver.executeScript<number>("return window.__closeRequests")) === 2
          ? true
          : undefined,
      "two close requests to reach the page",
    );
    expect(instanceLockIsFree(sandbox)).toBe(false);

    // The window may be gone before the reply reaches the driver.
    await invoke(driver, "window_close").catch(() => undefined);
    await waitFor(
      () => (instanceLockIsFree(sandbox) ? true : undefined),
      "the program to end after the page closed its window",
    );
  });
});
