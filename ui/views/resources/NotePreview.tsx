import { useEffect, useMemo, useState } from "react";
import { MarkdownBlock } from "./MarkdownBlock";
import { splitBlocks } from "./markdownBlocks";

/**
 * The rendered note. A long note is rendered piece by piece, one piece per task, so the page
 * keeps answering while it fills in.
 */
export function NotePreview({ content }: { content: string }) {
  const pieces = useMemo(() => splitBlocks(content), [content]);
  const [progress, setProgress] = useState({ pieces, shown: 1 });
  const shown = progress.pieces === pieces ? progress.shown : 1;
  if (progress.pieces !== pieces) setProgress({ pieces, shown: 1 });

  useEffect(() => {
    if (shown >= pieces.length) return;
    const timer = window.setTimeout(() => setProgress({ pieces, shown: shown + 1 }), 0);
    return () => window.clearTimeout(timer);
  }, [pieces, shown]);

  if (content === "") {
    return <p className="note-empty">Escreva sua nota para visualizar a formatação.</p>;
  }
  return (
    <div className="note-body" aria-busy={shown < pieces.length}>
      {pieces.slice(0, shown).map((piece, index) => (
        <MarkdownBlock key={index} text={piece} />
      ))}
    </div>
  );
}
