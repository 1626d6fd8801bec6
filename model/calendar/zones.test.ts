import { execFile } from "node:child_process";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { describe, expect, it } from "vitest";
import { probeZoneSensitiveResults } from "../testing/zoneProbe";

const run = promisify(execFile);
const probe = fileURLToPath(new URL("../testing/zoneProbe.ts", import.meta.url));
const repositoryRoot = fileURLToPath(new URL("../..", import.meta.url));
const ZONES = ["UTC", "Asia/Tokyo", "America/New_York"];

describe("results under other computer time zones", () => {
  it("are the same in every zone", { timeout: 60_000 }, async () => {
    const expected = probeZoneSensitiveResults();
    expect(expected.dayKeys.slice(0, 2)).toEqual(["2024-03-09", "2024-03-10"]);
    expect(expected.timer).toEqual({ "2018-11-03": 1000, "2018-11-04": 700 });
    const outputs = await Promise.all(
      ZONES.map((zone) =>
        run(process.execPath, ["--import", "tsx", probe], {
          cwd: repositoryRoot,
          env: { ...process.env, TZ: zone },
        }),
      ),
    );
    outputs.forEach(({ stdout }, index) => {
      expect({ zone: ZONES[index], result: JSON.parse(stdout) }).toEqual({
        zone: ZONES[index],
        result: JSON.parse(JSON.stringify(expected)),
      });
    });
  });
});
