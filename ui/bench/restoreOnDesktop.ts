import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { By, until, type WebDriver } from "selenium-webdriver";
import { NAME_HELPER } from "../../session/bench/nameHelper";
import { median } from "../../session/bench/workspaces";

const COPY_NAME = "manual-2025-01-01T00-00-00-000000000Z.json";

// Half a second between the dialog opening and the confirmation, well under the time a learner
// takes to read it: the host prepares the restore while the preview is shown (it holds the text
// and writes the copy of the current workspace), and a click within milliseconds of the dialog,
// which no learner makes, would wait for that work and time part of the preview as the restore.
const LEARNER_PAUSE_MS = 500;

/** In the page: from the click on "Confirmar restauração" to the view reporting it stored. */
function timeConfirmedRestore(): Promise<number> {
  return new Promise((resolve) => {
    const confirm = [...document.querySelectorAll("dialog button")].find(
      (button) => button.textContent === "Confirmar restauração",
    ) as HTMLButtonElement;
    const observer = new MutationObserver(() => {
      const message = document.querySelector(".data-message")?.textContent ?? "";
      if (message.startsWith("Restauração concluída.")) {
        observer.disconnect();
        resolve(performance.now() - start);
      }
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    const start = performance.now();
    confirm.click();
  });
}

/** Waits until the control is there and enabled, and clicks it unless told not to. */
async function whenReady(driver: WebDriver, selector: string, text: string | null, click = true) {
  await driver.wait(
    () =>
      driver.executeScript<boolean>(
        `const [selector, text, click] = arguments;
         const found = [...document.querySelectorAll(selector)].find(
           (element) => text === null || element.textContent === text);
         if (!found || found.disabled) return false;
         if (click) found.click();
         return true;`,
        selector,
        text,
        click,
      ),
    120_000,
  );
}

/**
 * The real desktop program with the workspace as one of its host copies: each round previews
 * the copy, opens the confirmation and times the restore, then takes the baseline once.
 */
export async function benchRestoreOnDesktop(
  binary: string,
  workspaceText: string,
  rounds: number,
  baseline: () => number | undefined,
) {
  process.env.IVRA_HOST_BINARY = binary;
  const { createSandbox, removeSandbox, startDesktop } =
    await import("../../e2e/desktop/support/desktopHost");
  const sandbox = createSandbox();
  mkdirSync(join(sandbox.dataDir, "backups"), { recursive: true });
  writeFileSync(join(sandbox.dataDir, "backups", COPY_NAME), workspaceText);
  const desktop = await startDesktop(sandbox);
  try {
    const { driver } = desktop;
    await driver.manage().setTimeouts({ script: 600_000 });
    await driver.wait(until.elementLocated(By.css("main#main-content h1")), 60_000);
    await driver.executeScript(NAME_HELPER);
    await driver.executeScript(`location.hash = "#data";`);
    const times: number[] = [];
    const baselines: number[] = [];
    // The baseline is timed between the rounds, so that both meet the same load on the machine.
    for (let round = 0; round < rounds + 1; round++) {
      await whenReady(driver, `button[aria-label="Preparar restauração de ${COPY_NAME}"]`, null);
      await whenReady(driver, "button", "Restaurar este backup");
      await whenReady(driver, "dialog button", "Confirmar restauração", false);
      await driver.sleep(LEARNER_PAUSE_MS);
      const duration = await driver.executeAsyncScript<number>(
        `const done = arguments[arguments.length - 1];
         (${timeConfirmedRestore.toString()})().then(done);`,
      );
      if (round > 0) times.push(duration);
      const measured = round > 0 ? baseline() : undefined;
      if (measured !== undefined) baselines.push(measured);
    }
    return { restoreMs: median(times), baselineMs: median(baselines) };
  } finally {
    await desktop.stop();
    removeSandbox(sandbox);
  }
}
