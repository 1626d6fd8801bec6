// Prints the results of the zone-sensitive functions as JSON, so that runs under different
// computer time zones can be compared.
import { applyAction } from "../actions/applyAction";
import { sampleWorkspace } from "./workspaceFixture";
import { splitIntoDays } from "../timer/splitIntoDays";
import { dayKeyOf } from "../calendar/dayKey";
import { formatShortDate } from "../calendar/formatters";

export function probeZoneSensitiveResults() {
  const instants = [
    "2024-03-10T02:30:00Z",
    "2024-03-10T03:00:00Z",
    "2018-11-04T02:59:59.999Z",
    "2018-11-04T03:00:00Z",
    "2019-02-17T02:30:00Z",
    "2019-02-17T03:00:00Z",
    "2024-12-31T23:59:59-03:00",
  ];
  let workspace = applyAction(
    sampleWorkspace(),
    { type: "timer.start", subjectId: null, ownerId: "tab" },
    "2018-11-04T02:59:59.000Z",
    () => "phase",
  );
  workspace = applyAction(workspace, {
    type: "timer.checkpoint",
    deltaMs: 1700,
    at: "2018-11-04T03:00:00.700Z",
    phaseId: "phase",
    ownerId: "tab",
  });
  return {
    dayKeys: instants.map((instant) => dayKeyOf(instant)),
    shortDates: ["2024-03-10", "2018-11-04", "2019-02-16", ...instants].map(formatShortDate),
    split: splitIntoDays(Date.parse("2018-11-03T12:00:00Z"), Date.parse("2019-02-18T12:00:00Z")),
    timer: workspace.timer.dayBuckets,
    session: workspace.sessions.at(-1),
  };
}

if (process.argv[1]?.endsWith("zoneProbe.ts")) {
  process.stdout.write(JSON.stringify(probeZoneSensitiveResults()));
}
