import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchChromium, openProfile, openWorkspace } from "../../e2e/browser/support/chromium";
import { DIST_DIR, ensureProductionBuild } from "../../e2e/browser/support/productionBuild";
import { serveDirectory } from "../../e2e/browser/support/staticServer";
import { NAME_HELPER } from "../../session/bench/nameHelper";
import { median } from "../../session/bench/workspaces";

/**
 * In the page: from the file chooser's change event to the preview painted. The validation
 * button is pressed as soon as it is enabled, as the learner would, without their delay.
 */
function timeChosenToPreview(): Promise<number> {
  return new Promise((resolve) => {
    const input = document.getElementById("backup-file") as HTMLInputElement;
    let start = 0;
    let validated = false;
    input.addEventListener("change", () => (start = performance.now()), {
      capture: true,
      once: true,
    });
    const observer = new MutationObserver(() => {
      if (document.getElementById("restore-preview-title")) {
        observer.disconnect();
        requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
        return;
      }
      const validate = [...document.querySelectorAll("button")].find(
        (button) => button.textContent?.trim() === "Validar backup",
      );
      if (start > 0 && !validated && validate && !validate.disabled) {
        validated = true;
        validate.click();
      }
    });
    observer.observe(document.body, { subtree: true, childList: true, attributes: true });
  });
}

function timeJsonParse([text, rounds]: readonly [string, number]): number[] {
  const times: number[] = [];
  for (let round = 0; round < rounds; round++) {
    const start = performance.now();
    JSON.parse(text);
    times.push(performance.now() - start);
  }
  return times;
}

/** In the page: the browser's own File.text() of the file in the probe input, alone. */
async function timeFileText(): Promise<number> {
  const file = (document.getElementById("bench-file-probe") as HTMLInputElement).files![0];
  const start = performance.now();
  await file.text();
  return performance.now() - start;
}

/**
 * Chromium, browser mode, production build: a backup file chosen in the data view. The same
 * file read alone by the browser (File.text()) is timed too, as the floor any preview meets.
 */
export async function benchPreviewInBrowser(backupText: string, folder: string, rounds: number) {
  ensureProductionBuild();
  const file = join(folder, "ivra-backup-bench.json");
  writeFileSync(file, backupText);
  const server = await serveDirectory(DIST_DIR);
  const browser = await launchChromium();
  try {
    const profile = await openProfile(browser);
    const page = await openWorkspace(profile, `${server.origin}/#data`);
    await page.getByRole("heading", { level: 1, name: "Dados e backups" }).waitFor();
    await page.evaluate(NAME_HELPER);
    await page.evaluate(() => {
      const probe = Object.assign(document.createElement("input"), { type: "file" });
      probe.id = "bench-file-probe";
      probe.hidden = true;
      document.body.append(probe);
    });
    await page.locator("#bench-file-probe").setInputFiles(file);
    const preview: number[] = [];
    const parse: number[] = [];
    const fileText: number[] = [];
    // The baseline is timed between the rounds, so that both meet the same load on the machine.
    for (let round = 0; round < rounds + 1; round++) {
      const measured = page.evaluate(timeChosenToPreview);
      await page.getByLabel("Arquivo de backup").setInputFiles(file);
      const duration = await measured;
      const parsed = await page.evaluate(timeJsonParse, [backupText, 2] as const);
      if (round > 0) preview.push(duration);
      const read = await page.evaluate(timeFileText);
      if (round > 0) parse.push(...parsed);
      if (round > 0) fileText.push(read);
      await page.getByRole("button", { name: "Limpar conteúdo" }).click();
      await page
        .getByRole("region", { name: "Prévia da restauração" })
        .waitFor({ state: "detached" });
    }
    return { previewMs: median(preview), parseMs: median(parse), fileTextMs: median(fileText) };
  } finally {
    await browser.close();
    await server.close();
  }
}
