import { describe, expect, it } from "vitest";
import { viewFromFragment } from "./navigation";

describe("viewFromFragment", () => {
  it.each([
    ["#tasks", "tasks"],
    ["#focus", "focus"],
    ["#data", "data"],
    ["", "dashboard"],
    ["#", "dashboard"],
    ["#nada", "dashboard"],
    ["#Tasks", "dashboard"],
    ["#tasks/extra", "dashboard"],
    ["#main-content", "dashboard"],
  ])("%j opens %s", (fragment, view) => {
    expect(viewFromFragment(fragment)).toBe(view);
  });
});
