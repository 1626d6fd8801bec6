// Writes a valid, realistic workspace document of about the given size, for benchmarks.
// Usage: npx tsx scripts/generate-workspace.ts <MiB> <output file>
import { writeFileSync } from "node:fs";
import { syntheticWorkspace } from "../model/bench/syntheticWorkspace";
import { parseWorkspace } from "../model/document/parseWorkspace";

const [sizeArgument, output] = process.argv.slice(2);
const mebibytes = Number(sizeArgument);
if (!Number.isFinite(mebibytes) || mebibytes <= 0 || output === undefined) {
  console.error("Uso: npx tsx scripts/generate-workspace.ts <MiB> <arquivo de saída>");
  process.exit(2);
}

const workspace = syntheticWorkspace(Math.round(mebibytes * 1024 * 1024));
if (parseWorkspace(workspace) === null) {
  console.error("O workspace gerado não é válido.");
  process.exit(1);
}
const text = JSON.stringify(workspace);
writeFileSync(output, text);
console.log(`${output}: ${(Buffer.byteLength(text) / 1024 / 1024).toFixed(2)} MiB`);
