import { readFileSync, readdirSync } from "node:fs";
import { join, relative } from "node:path";
import { describe, expect, it } from "vitest";

const STYLE_DIR = new URL(".", import.meta.url).pathname;

function cssFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return cssFiles(path);
    return entry.name.endsWith(".css") ? [path] : [];
  });
}

const sheets = new Map(
  cssFiles(STYLE_DIR).map((path) => [relative(STYLE_DIR, path), readFileSync(path, "utf8")]),
);
const tokens = sheets.get("tokens.css")!;

function withoutComments(css: string): string {
  return css.replace(/\/\*[\s\S]*?\*\//g, "");
}

/** Custom properties declared in the rule whose selector list ends with `selector`. */
function declaredIn(selector: string): Map<string, string> {
  const start = tokens.indexOf(`${selector} {`);
  const body = tokens.slice(start, tokens.indexOf("}", start));
  return new Map([...body.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
}

const ROLES = [
  "bg",
  "surface",
  "sidebar",
  "text",
  "muted",
  "faint",
  "border",
  "border-strong",
  "accent",
  "accent-hover",
  "accent-soft",
  "amber",
  "amber-soft",
  "danger",
  "danger-soft",
  "stripe",
];

describe("style sheets", () => {
  it("give both themes every colour role, each with its own value", () => {
    const light = declaredIn(':root[data-theme="light"]');
    const dark = declaredIn(':root[data-theme="dark"]');
    for (const role of ROLES) {
      expect(light.get(`--${role}`), role).toMatch(/^#[0-9a-f]{6}$/);
      expect(dark.get(`--${role}`), role).toMatch(/^#[0-9a-f]{6}$/);
      expect(dark.get(`--${role}`), role).not.toBe(light.get(`--${role}`));
    }
    expect([...dark.keys()].sort()).toEqual([...light.keys()].sort());
    expect(light.get("--on-accent")).toBe("var(--surface)");
    expect(dark.get("--on-accent")).toBe("#14221a");
  });

  it("use only declared custom properties", () => {
    const declared = new Set(
      [...sheets.values()].flatMap((css) => [...css.matchAll(/(--[\w-]+):/g)].map((m) => m[1])),
    );
    for (const [name, css] of sheets) {
      for (const [, used] of withoutComments(css).matchAll(/var\((--[\w-]+)/g)) {
        expect(declared.has(used), `${name} uses ${used}`).toBe(true);
      }
    }
  });

  it("keep colour literals in the token sheet", () => {
    for (const [name, css] of sheets) {
      if (name === "tokens.css") continue;
      expect(withoutComments(css), name).not.toMatch(/#[0-9a-f]{3,8}\b|rgba?\(|hsla?\(/i);
    }
  });

  it("are all imported once by the index sheet", () => {
    const imported = [...sheets.get("index.css")!.matchAll(/@import "\.\/([^"]+)"/g)].map(
      (m) => m[1],
    );
    const others = [...sheets.keys()].filter((name) => name !== "index.css");
    expect([...imported].sort()).toEqual(others.sort());
  });
});
