import { describe, expect, it } from "vitest";
import type { DashboardLayout } from "../../../model";
import { arrowMove, arrowTarget, placeFeedback, pointerMove, type ArrowKey } from "./dragMoves";
import { DEFAULT_LAYOUT, locateColumn, moveBlock } from "./layoutModel";

const TWO_AND_THREE = DEFAULT_LAYOUT;
const EMPTY_SECOND: DashboardLayout = {
  primary: ["agenda", "curriculum", "activity", "resources", "focus"],
  secondary: [],
};

describe("moveBlock", () => {
  it("inserts before a block, at the end otherwise, and leaves invalid moves alone", () => {
    expect(moveBlock(DEFAULT_LAYOUT, "focus", "primary", "curriculum")).toEqual({
      primary: ["agenda", "focus", "curriculum"],
      secondary: ["activity", "resources"],
    });
    expect(moveBlock(DEFAULT_LAYOUT, "agenda", "secondary", "agenda").primary).toBe(
      DEFAULT_LAYOUT.primary,
    );
    // A "before" block that sits in the other column means the end.
    expect(moveBlock(DEFAULT_LAYOUT, "agenda", "secondary", "curriculum").secondary).toEqual([
      "activity",
      "resources",
      "focus",
      "agenda",
    ]);
    const partial = { primary: ["agenda"], secondary: [] } as DashboardLayout;
    expect(moveBlock(partial, "focus", "primary", null)).toBe(partial);
    expect(DEFAULT_LAYOUT.primary).toEqual(["agenda", "curriculum"]);
  });

  it("locates columns by column or block identifier", () => {
    expect(locateColumn(DEFAULT_LAYOUT, "secondary")).toBe("secondary");
    expect(locateColumn(DEFAULT_LAYOUT, "resources")).toBe("secondary");
    expect(locateColumn(DEFAULT_LAYOUT, "elsewhere")).toBeNull();
  });
});

describe("arrow keys during a keyboard drag", () => {
  const cases: Array<{
    name: string;
    layout: DashboardLayout;
    block: "agenda" | "curriculum" | "activity" | "resources" | "focus";
    keys: ArrowKey[];
    expected: DashboardLayout;
    feedback: string;
  }> = [
    {
      name: "down swaps with the neighbour below",
      layout: TWO_AND_THREE,
      block: "agenda",
      keys: ["ArrowDown"],
      expected: { primary: ["curriculum", "agenda"], secondary: TWO_AND_THREE.secondary },
      feedback: "Agenda: posição 2 na coluna principal.",
    },
    {
      name: "up twice climbs two places",
      layout: TWO_AND_THREE,
      block: "focus",
      keys: ["ArrowUp", "ArrowUp"],
      expected: { primary: TWO_AND_THREE.primary, secondary: ["focus", "activity", "resources"] },
      feedback: "Tempo de estudo: posição 1 na coluna secundária.",
    },
    {
      name: "right crosses at the same height",
      layout: TWO_AND_THREE,
      block: "agenda",
      keys: ["ArrowRight"],
      expected: {
        primary: ["curriculum"],
        secondary: ["agenda", "activity", "resources", "focus"],
      },
      feedback: "Agenda: posição 1 na coluna secundária.",
    },
    {
      name: "left from the third place goes to the end of a shorter column",
      layout: TWO_AND_THREE,
      block: "focus",
      keys: ["ArrowLeft"],
      expected: {
        primary: ["agenda", "curriculum", "focus"],
        secondary: ["activity", "resources"],
      },
      feedback: "Tempo de estudo: posição 3 na coluna principal.",
    },
    {
      name: "right into an empty column",
      layout: EMPTY_SECOND,
      block: "activity",
      keys: ["ArrowRight"],
      expected: {
        primary: ["agenda", "curriculum", "resources", "focus"],
        secondary: ["activity"],
      },
      feedback: "Atividade: posição 1 na coluna secundária.",
    },
    {
      name: "left then right comes back to the same place",
      layout: TWO_AND_THREE,
      block: "curriculum",
      keys: ["ArrowRight", "ArrowLeft"],
      expected: TWO_AND_THREE,
      feedback: "Currículo: posição 2 na coluna principal.",
    },
  ];

  it.each(cases)("$name", ({ layout, block, keys, expected, feedback }) => {
    let preview = layout;
    for (const key of keys) {
      const target = arrowTarget(preview, block, key);
      expect(target).not.toBeNull();
      preview = arrowMove(preview, block, target!, key);
    }
    expect(preview).toEqual(expected);
    expect(placeFeedback(preview, block)).toBe(feedback);
  });

  it.each([
    ["ArrowUp on the top block", "agenda", "ArrowUp"],
    ["ArrowDown on the bottom block", "focus", "ArrowDown"],
    ["ArrowLeft in the first column", "curriculum", "ArrowLeft"],
    ["ArrowRight in the second column", "activity", "ArrowRight"],
  ] as const)("%s aims at nothing", (_name, block, key) => {
    expect(arrowTarget(DEFAULT_LAYOUT, block, key)).toBeNull();
  });
});

describe("pointer moves", () => {
  it("orders within a column by where the active block stood", () => {
    const down = pointerMove(DEFAULT_LAYOUT, "activity", "focus", false);
    expect(down.secondary).toEqual(["resources", "focus", "activity"]);
    const up = pointerMove(DEFAULT_LAYOUT, "focus", "activity", true);
    expect(up.secondary).toEqual(["focus", "activity", "resources"]);
  });

  it("across columns goes above or below the target by the pointer's height", () => {
    expect(pointerMove(DEFAULT_LAYOUT, "agenda", "resources", false).secondary).toEqual([
      "activity",
      "agenda",
      "resources",
      "focus",
    ]);
    expect(pointerMove(DEFAULT_LAYOUT, "agenda", "resources", true).secondary).toEqual([
      "activity",
      "resources",
      "agenda",
      "focus",
    ]);
  });

  it("a column target means its end, an empty one included", () => {
    expect(pointerMove(DEFAULT_LAYOUT, "activity", "primary", false).primary).toEqual([
      "agenda",
      "curriculum",
      "activity",
    ]);
    expect(pointerMove(EMPTY_SECOND, "agenda", "secondary", false)).toEqual({
      primary: ["curriculum", "activity", "resources", "focus"],
      secondary: ["agenda"],
    });
  });

  it("gives the same preview back when nothing would move", () => {
    expect(pointerMove(DEFAULT_LAYOUT, "agenda", "agenda", true)).toBe(DEFAULT_LAYOUT);
    expect(pointerMove(DEFAULT_LAYOUT, "focus", "secondary", false)).toBe(DEFAULT_LAYOUT);
    expect(pointerMove(DEFAULT_LAYOUT, "curriculum", "agenda", true)).not.toBe(DEFAULT_LAYOUT);
  });
});
