import { Component, memo, type ReactNode } from "react";
import Markdown, { type Components } from "react-markdown";
import remarkGfm from "remark-gfm";
import { tooDeep } from "./markdownBlocks";
import { tooCostly } from "./markdownCost";
import { remarkLiteralHtml } from "./remarkLiteralHtml";
import { safeUrl } from "./webAddress";

const REMARK_PLUGINS = [remarkGfm, remarkLiteralHtml];

function transformUrl(url: string): string {
  return safeUrl(url);
}

// Links open outside the workspace: a new tab in the browser; in the desktop app the host
// hands new-window requests to the system's opener.
const COMPONENTS: Components = {
  a: ({ node: _node, href, children, ...rest }) => (
    <a
      {...rest}
      href={href ?? ""}
      target="_blank"
      rel="noopener noreferrer"
      onClick={(event) => {
        if (!href) event.preventDefault();
      }}
    >
      {children}
    </a>
  ),
  img: ({ node: _node, src, alt, ...rest }) => (
    <img {...rest} src={src || undefined} alt={alt ?? ""} referrerPolicy="no-referrer" />
  ),
};

function PlainText({ text }: { text: string }) {
  return <p className="note-plain">{text}</p>;
}

class PlainOnFailure extends Component<{ text: string; children: ReactNode }, { failed: boolean }> {
  override state = { failed: false };

  static getDerivedStateFromError() {
    return { failed: true };
  }

  override render() {
    return this.state.failed ? <PlainText text={this.props.text} /> : this.props.children;
  }
}

/**
 * One piece of a note rendered as GitHub Flavored Markdown. A piece nested too deeply for the
 * renderer, one that would take it seconds, or one it fails on, is shown as plain text instead.
 */
export const MarkdownBlock = memo(function MarkdownBlock({ text }: { text: string }) {
  if (tooDeep(text) || tooCostly(text)) return <PlainText text={text} />;
  return (
    <PlainOnFailure text={text}>
      <Markdown remarkPlugins={REMARK_PLUGINS} urlTransform={transformUrl} components={COMPONENTS}>
        {text}
      </Markdown>
    </PlainOnFailure>
  );
});
