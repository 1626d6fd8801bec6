import { expect, it } from "vitest";
import { parseWorkspace } from "../document/parseWorkspace";
import { syntheticWorkspace } from "./syntheticWorkspace";

it("generates the same valid workspace of about the asked size every time", () => {
  const text = JSON.stringify(syntheticWorkspace(300_000));
  expect(JSON.stringify(syntheticWorkspace(300_000))).toBe(text);
  expect(text.length).toBeGreaterThan(300_000);
  expect(text.length).toBeLessThan(400_000);
  const workspace = parseWorkspace(JSON.parse(text));
  expect(workspace?.timer).toMatchObject({ status: "running", phase: "focus" });
});
