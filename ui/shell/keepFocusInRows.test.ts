// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { keepFocusInRows } from "./keepFocusInRows";

let frames: FrameRequestCallback[] = [];
const nextFrame = () => {
  const due = frames;
  frames = [];
  due.forEach((callback) => callback(0));
};

beforeEach(() => {
  frames = [];
  vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => {
    frames.push(callback);
    return frames.length;
  });
  document.body.innerHTML = `<main id="main-content" tabindex="-1"><ul>${["a", "b", "c"]
    .map((id) => `<li id="${id}"><button>Concluir ${id}</button><button>Abrir ${id}</button></li>`)
    .join("")}</ul></main>`;
});

afterEach(() => vi.unstubAllGlobals());

const button = (name: string) =>
  [...document.querySelectorAll("button")].find((element) => element.textContent === name)!;
const focused = () => document.activeElement?.textContent ?? document.activeElement?.id;

describe("keepFocusInRows", () => {
  it("follows a row removed frames after its disabled control dropped the focus", () => {
    const control = button("Concluir a");
    control.focus();
    const refocus = keepFocusInRows(control, "li", () => document.getElementById("main-content"));
    // The browser takes the focus from a control disabled while its action runs.
    control.blur();
    control.disabled = true;
    refocus();
    nextFrame();
    // The row is still drawn: the focus stays in it for now.
    expect(focused()).toBe("Abrir a");
    nextFrame();
    document.getElementById("a")!.remove();
    nextFrame();
    expect(focused()).toBe("Concluir b");
  });

  it("gives the last row's control when the last row goes, and leaves a focus moved elsewhere", () => {
    const control = button("Concluir c");
    control.focus();
    const refocus = keepFocusInRows(control, "li", () => null);
    document.getElementById("c")!.remove();
    refocus();
    nextFrame();
    expect(focused()).toBe("Concluir b");
    button("Abrir a").focus();
    nextFrame();
    expect(focused()).toBe("Abrir a");
    expect(frames).toEqual([]);
  });
});
