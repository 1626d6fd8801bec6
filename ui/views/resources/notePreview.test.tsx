// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { BLOCK_HARD_LENGTH, BLOCK_TARGET_LENGTH, lineNesting, splitBlocks } from "./markdownBlocks";
import { NotePreview } from "./NotePreview";
import { safeUrl } from "./webAddress";

afterEach(cleanup);

describe("the address rule of rendered notes", () => {
  it.each([
    ["https://example.org/a?b=1#c", "https://example.org/a?b=1#c"],
    ["http://localhost:8080/", "http://localhost:8080/"],
    ["#secao-2", "#secao-2"],
    ["#", "#"],
    ["mailto:ana@example.org", ""],
    ["javascript:alert(1)", ""],
    ["JavaScript:alert(1)", ""],
    ["data:text/html,<script>alert(1)</script>", ""],
    ["ftp://files.example.org/", ""],
    ["/relativo/pagina", ""],
    ["//example.org/sem-esquema", ""],
    ["https://", ""],
    ["", ""],
  ])("%j becomes %j", (url, expected) => {
    expect(safeUrl(url)).toBe(expected);
  });
});

function renderNote(content: string) {
  return render(<NotePreview content={content} />).container;
}

describe("note preview", () => {
  it("renders GFM and passes every link and image through the address rule", () => {
    const container = renderNote(
      [
        "# Título",
        "",
        "[site](https://example.org) [topo](#topo) [mail](mailto:a@b.c) [js](javascript:alert(1))",
        "",
        "![foto](data:image/png;base64,AAAA) ![remota](https://example.org/a.png)",
        "",
        "| a | b |",
        "|---|---|",
        "| 1 | ~~2~~ |",
        "",
        "- [x] feito",
      ].join("\n"),
    );
    expect(screen.getByRole("heading", { level: 1, name: "Título" })).toBeTruthy();
    const links = Object.fromEntries(
      [...container.querySelectorAll("a")].map((a) => [a.textContent, a.getAttribute("href")]),
    );
    expect(links).toEqual({ site: "https://example.org", topo: "#topo", mail: "", js: "" });
    for (const anchor of container.querySelectorAll("a")) {
      expect(anchor.getAttribute("target")).toBe("_blank");
      expect(anchor.getAttribute("rel")).toBe("noopener noreferrer");
    }
    const images = [...container.querySelectorAll("img")].map((img) => img.getAttribute("src"));
    expect(images).toEqual([null, "https://example.org/a.png"]);
    expect(container.querySelector("table del")?.textContent).toBe("2");
    expect(container.querySelector('input[type="checkbox"]')).toBeTruthy();
  });

  it("shows raw HTML as typed and creates no element from it", () => {
    const html = [
      "<script>alert(1)</script>",
      "",
      'texto <img src=x onerror="alert(1)"> e <b onclick="alert(2)">negrito</b>',
      "",
      '<svg onload="alert(3)"><circle r="5"/></svg>',
      "",
      '<a href="javascript:alert(4)">clique</a>',
    ].join("\n");
    const container = renderNote(html);
    expect(container.querySelector("script, svg, b, circle, img")).toBeNull();
    expect(container.querySelectorAll("a")).toHaveLength(0);
    expect(container.textContent).toContain("<script>alert(1)</script>");
    expect(container.textContent).toContain('<b onclick="alert(2)">negrito</b>');
    expect(container.textContent).toContain('<svg onload="alert(3)"><circle r="5"/></svg>');
  });

  it("shows its empty-note text for empty content", () => {
    renderNote("");
    expect(screen.getByText("Escreva sua nota para visualizar a formatação.")).toBeTruthy();
  });

  it.each([
    ["quotes", ">".repeat(10_000) + " fundo"],
    ["indented lists", Array.from({ length: 1000 }, (_, i) => "  ".repeat(i) + "- x").join("\n")],
    ["markers on one line", "- ".repeat(10_000) + "x"],
  ])("shows %s nested thousands of levels deep as plain text", (_name, text) => {
    const container = renderNote(text);
    expect(container.querySelector(".note-plain")).toBeTruthy();
    expect(container.querySelector("blockquote, ul")).toBeNull();
  });

  // Each takes the renderer from seconds to minutes; as plain text they show at once.
  it.each([
    ["asterisks around a word", "**".repeat(10_000) + "a" + "**".repeat(10_000)],
    ["alternating delimiters", "_*".repeat(8000)],
    ["brackets never closed", "![".repeat(10_000) + "](x)".repeat(10_000)],
    ["nested brackets", "[".repeat(50_000) + "]".repeat(50_000)],
    [
      "a table of a million cells",
      "|" + "a|".repeat(1000) + "\n|" + "-|".repeat(1000) + "\n" + "x\n".repeat(1000),
    ],
  ])("shows %s as plain text", (_name, text) => {
    const container = renderNote(text);
    expect(container.querySelector(".note-plain")).toBeTruthy();
    expect(container.querySelector("em, strong, a, img, table")).toBeNull();
  });

  it("still renders a long note rich in emphasis, links, code and a table", () => {
    const items = Array.from(
      { length: 600 },
      (_, i) => `- **Termo ${i}**: _definição_ [ver](#t${i})`,
    );
    const code = ["```c", "int **p = a[b[c[0]]];".repeat(200), "```"];
    const table = [
      "| a | b | c |",
      "|---|---|---|",
      ...Array.from({ length: 300 }, () => "| 1 | 2 | 3 |"),
    ];
    const container = renderNote([...items, "", ...code, "", ...table].join("\n"));
    expect(container.querySelector(".note-plain")).toBeNull();
    expect(container.querySelectorAll("strong")).toHaveLength(600);
    expect(container.querySelectorAll("tbody tr")).toHaveLength(300);
  });
});

describe("nesting and pieces", () => {
  it.each([
    ["plain text", 0],
    ["> quote", 1],
    ["> > - item", 3],
    ["    - deep item", 3],
    ["1. 2) - x", 3],
    ["-no space", 0],
  ])("%j opens %i containers", (line, depth) => {
    expect(lineNesting(line)).toBe(depth);
  });

  it("cuts a long note between blocks, never inside fenced code, and repeats definitions", () => {
    const paragraph = "Um parágrafo comum com [ref] no meio.\n\n";
    const code = "```\n" + "codigo\n\n".repeat(BLOCK_TARGET_LENGTH / 8) + "```\n\n";
    const text = paragraph.repeat(1000) + code + paragraph.repeat(1000) + "[ref]: https://a.org\n";
    const pieces = splitBlocks(text);
    expect(pieces.length).toBeGreaterThan(2);
    expect(pieces.every((piece) => piece.includes("[ref]: https://a.org"))).toBe(true);
    expect(
      pieces.filter((piece) => piece.includes("```")).map((p) => p.split("```").length),
    ).toEqual([3]);
    const rejoined = pieces.map((piece) => piece.replace(/\n\n\[ref\]: https:\/\/a\.org\n$/, ""));
    expect(rejoined.join("\n")).toBe(text);
  });

  it("repeats at a piece's end only the definitions it uses", () => {
    const text =
      "Texto com [ref] no meio.\n\n".repeat(3000) +
      "Só aqui: [Outra  Nota].\n\n[ref]: https://a.org\n[outra nota]: https://b.org\n";
    const pieces = splitBlocks(text);
    expect(pieces.length).toBeGreaterThan(2);
    expect(pieces.every((piece) => piece.includes("[ref]: https://a.org"))).toBe(true);
    expect(pieces.filter((piece) => piece.includes("[outra nota]: https://b.org"))).toHaveLength(1);
  });

  it("cuts one endless block at a line once it grows past the hard limit", () => {
    const text = "> - linha sem fim\n".repeat(BLOCK_HARD_LENGTH / 6);
    const pieces = splitBlocks(text);
    expect(pieces.length).toBeGreaterThan(2);
    expect(Math.max(...pieces.map((piece) => piece.length))).toBeLessThanOrEqual(
      BLOCK_HARD_LENGTH + 20,
    );
    expect(pieces.join("\n")).toBe(text);
  });
});
