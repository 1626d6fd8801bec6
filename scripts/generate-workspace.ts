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

// The host refuses documents over 50 MiB, so the largest size stays just under that limit.
const MAX_DOCUMENT_BYTES = 50 * 1024 * 1024;
const targetBytes = Math.min(Math.round(mebibytes * 1024 * 1024), MAX_DOCUMENT_BYTES);

// The generator counts UTF-16 units; accented text takes more bytes in UTF-8, so shrink the
// target until the written text fits the limit.
let workspace = syntheticWorkspace(targetBytes);
let text = JSON.stringify(workspace);
for (let target = targetBytes; Buffer.byteLength(text) > MAX_DOCUMENT_BYTES;) {
  target = Math.floor((target * MAX_DOCUMENT_BYTES) / Buffer.byteLength(text)) - 64 * 1024;
  workspace = syntheticWorkspace(target);
  text = JSON.stringify(workspace);
}
if (parseWorkspace(workspace) === null) {
  console.error("O workspace gerado não é válido.");
  process.exit(1);
}
writeFileSync(output, text);
console.log(`${output}: ${(Buffer.byteLength(text) / 1024 / 1024).toFixed(2)} MiB`);
