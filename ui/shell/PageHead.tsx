import { useEffect } from "react";

const TITLE = "Ivra — Seu espaço de estudo";
const DESCRIPTION =
  "Organize disciplinas, transforme planos em tarefas e mantenha seus materiais de estudo por perto.";
// The brand glyph: a light "I" on a dark rounded square.
const ICON =
  "data:image/svg+xml," +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">' +
      '<rect width="64" height="64" rx="14" fill="#252a27"/>' +
      '<text x="32" y="45" text-anchor="middle" font-family="Georgia, serif" font-size="38" fill="#faf9f6">I</text>' +
      "</svg>",
  );

function upsertHeadElement(selector: string, create: () => HTMLElement): HTMLElement {
  const existing = document.head.querySelector<HTMLElement>(selector);
  if (existing) return existing;
  const element = create();
  document.head.appendChild(element);
  return element;
}

function setMeta(name: string, content: string): void {
  const meta = upsertHeadElement(`meta[name="${name}"]`, () => {
    const element = document.createElement("meta");
    element.setAttribute("name", name);
    return element;
  });
  meta.setAttribute("content", content);
}

/** Language, title, description, application name and icon of the page. */
export function PageHead() {
  useEffect(() => {
    document.documentElement.lang = "pt-BR";
    document.title = TITLE;
    setMeta("description", DESCRIPTION);
    setMeta("application-name", "Ivra");
    const icon = upsertHeadElement('link[rel="icon"]', () => {
      const element = document.createElement("link");
      element.setAttribute("rel", "icon");
      return element;
    });
    icon.setAttribute("type", "image/svg+xml");
    icon.setAttribute("href", ICON);
  }, []);
  return null;
}
