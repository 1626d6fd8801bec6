import type { Nodes, Parent, Root } from "mdast";

const FLOW_PARENTS = new Set(["root", "blockquote", "listItem", "footnoteDefinition"]);

/**
 * Turns every piece of raw HTML in a note into plain text, so it is shown as typed and never
 * becomes an element. A block of HTML becomes a paragraph that keeps its line breaks.
 */
export function remarkLiteralHtml() {
  return (tree: Root) => {
    // An explicit stack: notes can nest deeply and must not exhaust the call stack here.
    const stack: Parent[] = [tree];
    for (let parent = stack.pop(); parent; parent = stack.pop()) {
      const flow = FLOW_PARENTS.has(parent.type);
      parent.children = parent.children.map((child: Nodes) => {
        if (child.type !== "html") {
          if ("children" in child) stack.push(child);
          return child;
        }
        const text = { type: "text" as const, value: child.value, position: child.position };
        if (!flow) return text;
        return {
          type: "paragraph" as const,
          children: [text],
          position: child.position,
          data: { hProperties: { className: ["literal-html"] } },
        };
      }) as typeof parent.children;
    }
  };
}
