// Medians for the import and the data views, each next to a baseline measured in the same run:
// a 10 MiB backup file chosen to its preview painted (Chromium) against JSON.parse of the same
// text in the page; validation of an import file of 5,000 tasks against JSON.parse of it; a
// desktop restore of the 10 MiB workspace, from the confirmation click to the stored result,
// against the host's own save_document of the same document.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serializeBackup, type Workspace } from "../../model";
import { desktopBinary, hostSaveTimes, storeBenchBinary } from "../../session/bench/desktopBench";
import { benchWorkspace } from "../../session/bench/workspaces";
import { benchImportValidation } from "./importValidation";
import { benchPreviewInBrowser } from "./previewInBrowser";

const ROUNDS = Number(process.env.IVRA_BENCH_ROUNDS ?? 7);

function line(label: string, measured: number, baseline: number, target: number): string {
  const ratio = measured / baseline;
  return (
    `${label}: median ${measured.toFixed(2)} ms, baseline median ${baseline.toFixed(2)} ms,` +
    ` ratio ${ratio.toFixed(2)}x (target within ${target}x)`
  );
}

async function main(): Promise<void> {
  const validation = benchImportValidation(5000, 30);
  console.log(
    line(
      `import validation, 5,000 tasks (${(validation.bytes / 2 ** 20).toFixed(2)} MiB) vs JSON.parse`,
      validation.validationMs,
      validation.parseMs,
      3,
    ),
  );

  const workspace = benchWorkspace(10);
  const folder = mkdtempSync(join(tmpdir(), "ivra-importdata-bench-"));
  try {
    const backup = serializeBackup(JSON.parse(workspace.text) as Workspace);
    const preview = await benchPreviewInBrowser(backup, folder, ROUNDS);
    console.log(
      line(
        `backup file of ${(backup.length / 2 ** 20).toFixed(1)} MiB chosen to preview painted (Chromium) vs JSON.parse in the page`,
        preview.previewMs,
        preview.parseMs,
        4,
      ),
    );
    console.log(
      `  the same file read alone by the browser (File.text()): median ${preview.fileTextMs.toFixed(2)} ms,` +
        ` ${(preview.fileTextMs / preview.parseMs).toFixed(2)}x JSON.parse`,
    );
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }

  const binary = desktopBinary();
  const storeBench = process.env.IVRA_STORE_BENCH ?? (binary && storeBenchBinary(binary)) ?? null;
  if (!binary) {
    console.log("desktop restore: skipped (needs the automation build and WebKitWebDriver)");
    return;
  }
  // Loaded only now: with the WebDriver client in the process, the validation above (in this
  // same process) ran two to three times slower than in the app, which never loads it.
  const { benchRestoreOnDesktop } = await import("./restoreOnDesktop");
  const restore = await benchRestoreOnDesktop(binary, workspace.text, Math.min(ROUNDS, 5), () =>
    storeBench ? hostSaveTimes(storeBench, [{ mebibytes: 10, workspace }]).get(10) : undefined,
  );
  const label = `desktop restore of ${workspace.label}, confirmation click to stored result, vs host save_document`;
  console.log(
    Number.isNaN(restore.baselineMs)
      ? `${label}: median ${restore.restoreMs.toFixed(2)} ms; no baseline (store_bench not built)`
      : line(label, restore.restoreMs, restore.baselineMs, 3),
  );
}

await main();
