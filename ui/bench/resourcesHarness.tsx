// Runs inside Chromium: the resources view over an in-memory provider, a bare text area as the
// typing baseline, and the note preview next to the Markdown parser alone.
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import { useState } from "react";
import remarkGfm from "remark-gfm";
import remarkParse from "remark-parse";
import { unified } from "unified";
import { applyAction, type Workspace, type WorkspaceAction } from "../../model";
import { DRAFTS_KEY, StudyContext, type StudyValue } from "../../session";
import { ResourcesView } from "../views/resources";
import { NotePreview } from "../views/resources/NotePreview";

let root: Root | null = null;

function mount(element: React.ReactNode): void {
  root?.unmount();
  document.body.innerHTML = '<div id="root"></div>';
  root = createRoot(document.getElementById("root")!);
  flushSync(() => root!.render(element));
}

function Study({ initial }: { initial: Workspace }) {
  const [data, setData] = useState(initial);
  const value: StudyValue = {
    data,
    hydrated: true,
    error: null,
    concurrencySupported: true,
    storageKind: "browser",
    dispatch: async (action: WorkspaceAction) => {
      setData((current) => applyAction(current, action));
      return true;
    },
    restoreWorkspace: async () => false,
  };
  return (
    <StudyContext.Provider value={value}>
      <ResourcesView navigate={() => {}} target={{ resourceId: "big" }} />
    </StudyContext.Provider>
  );
}

/** The baseline: a controlled text area that writes the same drafts map on every change. */
function BareTextArea({ initial, draft }: { initial: string; draft: Record<string, unknown> }) {
  const [text, setText] = useState(initial);
  return (
    <textarea
      value={text}
      onChange={(event) => {
        const content = event.target.value;
        setText(content);
        const value = { ...(draft.value as object), content };
        sessionStorage.setItem(DRAFTS_KEY, JSON.stringify({ big: { ...draft, value } }));
      }}
    />
  );
}

function nextPaint(): Promise<void> {
  return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
}

/** Keystroke to painted frame, per keystroke, in milliseconds. */
async function typeInto(rounds: number): Promise<number[]> {
  const area = document.querySelector("textarea")!;
  const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")!.set!;
  const times: number[] = [];
  for (let i = 0; i < rounds; i += 1) {
    await nextPaint();
    const start = performance.now();
    setter.call(area, area.value + "a");
    area.dispatchEvent(new Event("input", { bubbles: true }));
    await nextPaint();
    times.push(performance.now() - start);
  }
  return times;
}

async function previewOnce(text: string): Promise<number> {
  root?.unmount();
  document.body.innerHTML = '<div id="root"></div>';
  root = createRoot(document.getElementById("root")!);
  const start = performance.now();
  root.render(<NotePreview content={text} />);
  for (;;) {
    await nextPaint();
    if (document.querySelector('.note-body[aria-busy="false"]')) break;
  }
  return performance.now() - start;
}

function parseOnce(text: string): number {
  const start = performance.now();
  unified().use(remarkParse).use(remarkGfm).parse(text);
  return performance.now() - start;
}

Object.assign(window, {
  bench: {
    async keystrokes(workspace: Workspace, rounds: number) {
      sessionStorage.clear();
      mount(<Study initial={workspace} />);
      const view = await typeInto(rounds);
      const note = workspace.resources.find((item) => item.id === "big")!;
      const draft = {
        id: "big",
        generation: 1,
        status: "pending",
        value: { title: note.title, type: "note", content: "", url: "", subjectId: null },
      };
      sessionStorage.clear();
      mount(<BareTextArea initial={note.content} draft={draft} />);
      const baseline = await typeInto(rounds);
      root?.unmount();
      root = null;
      return { view, baseline };
    },
    async preview(text: string, rounds: number) {
      const view: number[] = [];
      const baseline: number[] = [];
      for (let i = 0; i < rounds; i += 1) {
        view.push(await previewOnce(text));
        baseline.push(parseOnce(text));
      }
      return { view, baseline };
    },
  },
});
