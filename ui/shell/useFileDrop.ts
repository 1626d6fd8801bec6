import { useEffect, useRef, useState, type DragEvent } from "react";

export const FILE_DROP_HINT = "ou arraste o arquivo para cá";

/** Whether a drag brings files from outside the page, rather than text or a card being moved. */
function bringsFiles(event: { dataTransfer: DataTransfer | null }): boolean {
  return event.dataTransfer?.types.includes("Files") ?? false;
}

/**
 * A file dropped on an element, taken as if chosen with its file chooser (the first one of
 * several). While the element is shown, a file dropped anywhere else on the page does nothing,
 * instead of the browser opening it in place of the app.
 */
export function useFileDrop(onFile: (file: File | undefined) => void, disabled: boolean) {
  const [over, setOver] = useState(false);
  // dragenter and dragleave come for every child crossed, so the element is left when as many
  // leaves as entries have come.
  const entries = useRef(0);

  useEffect(() => {
    const ignoreElsewhere = (event: globalThis.DragEvent) => {
      if (event.defaultPrevented || !bringsFiles(event)) return;
      event.preventDefault();
      event.dataTransfer!.dropEffect = "none";
    };
    window.addEventListener("dragover", ignoreElsewhere);
    window.addEventListener("drop", ignoreElsewhere);
    return () => {
      window.removeEventListener("dragover", ignoreElsewhere);
      window.removeEventListener("drop", ignoreElsewhere);
    };
  }, []);

  const dropProps = {
    onDragEnter(event: DragEvent) {
      if (!bringsFiles(event)) return;
      event.preventDefault();
      entries.current += 1;
      setOver(true);
    },
    onDragOver(event: DragEvent) {
      if (!bringsFiles(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = disabled ? "none" : "copy";
    },
    onDragLeave(event: DragEvent) {
      if (!bringsFiles(event)) return;
      entries.current = Math.max(0, entries.current - 1);
      if (entries.current === 0) setOver(false);
    },
    onDrop(event: DragEvent) {
      if (!bringsFiles(event)) return;
      event.preventDefault();
      entries.current = 0;
      setOver(false);
      if (!disabled) onFile(event.dataTransfer.files[0]);
    },
  };
  return { over: over && !disabled, dropProps };
}
