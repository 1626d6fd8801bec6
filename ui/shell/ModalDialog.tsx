import {
  useEffect,
  useRef,
  type KeyboardEvent,
  type MouseEvent,
  type ReactNode,
  type SyntheticEvent,
} from "react";
import { X } from "lucide-react";
import { focusWhenLost, mainRegion } from "./lostFocus";

interface ModalDialogProps {
  title: string;
  children: ReactNode;
  /** Called when the user dismisses the dialog; the owner removes it. */
  onClose: () => void;
}

const FIRST_FIELD = [
  'input:not([type="hidden"]):not(:disabled)',
  "textarea:not(:disabled)",
  "select:not(:disabled)",
].join(", ");

/**
 * The one modal dialog of all views, on the platform's <dialog>: the rest of the page is inert
 * while it is open. It never closes itself; Escape and backdrop clicks only call `onClose`.
 */
export function ModalDialog({ title, children, onClose }: ModalDialogProps) {
  const dialogRef = useRef<HTMLDialogElement>(null);
  const onCloseRef = useRef(onClose);
  // Whether the last press began on the backdrop. A press inside the box let go over the
  // backdrop (selecting a field's text) also gives the dialog a click there, which must not close.
  const pressedOnBackdrop = useRef(false);

  useEffect(() => {
    onCloseRef.current = onClose;
  }, [onClose]);

  useEffect(() => {
    const dialog = dialogRef.current;
    if (!dialog) return;
    // The page itself holds the focus when the control that opened the dialog went away in the
    // same rendering (a dialog opened by going to another view): nothing to return to then.
    const focused = document.activeElement;
    const previousFocus =
      focused instanceof HTMLElement && focused !== document.body ? focused : null;
    if (!dialog.open) dialog.showModal();
    dialog.querySelector<HTMLElement>(FIRST_FIELD)?.focus();
    return () => {
      if (dialog.open) dialog.close();
      if (previousFocus?.isConnected) previousFocus.focus();
      // Opened from another view, or its action removed it: the main region, unless the news of
      // that action (which its view gives the focus on the same rendering) took the focus first.
      else focusWhenLost(mainRegion);
    };
  }, []);

  function handleCancel(event: SyntheticEvent<HTMLDialogElement>) {
    event.preventDefault();
    onCloseRef.current();
  }

  function handleKeyDown(event: KeyboardEvent<HTMLDialogElement>) {
    // Handled here so the platform never gets to close the dialog on its own.
    if (event.key !== "Escape") return;
    event.preventDefault();
    onCloseRef.current();
  }

  function onBackdrop(event: MouseEvent<HTMLDialogElement>): boolean {
    const dialog = dialogRef.current;
    if (!dialog || event.target !== dialog) return false;
    const box = dialog.getBoundingClientRect();
    const inside =
      event.clientX >= box.left &&
      event.clientX <= box.right &&
      event.clientY >= box.top &&
      event.clientY <= box.bottom;
    return !inside;
  }

  function handleMouseDown(event: MouseEvent<HTMLDialogElement>) {
    pressedOnBackdrop.current = onBackdrop(event);
  }

  function handleClick(event: MouseEvent<HTMLDialogElement>) {
    const pressed = pressedOnBackdrop.current;
    pressedOnBackdrop.current = false;
    if (pressed && onBackdrop(event)) onCloseRef.current();
  }

  return (
    <dialog
      ref={dialogRef}
      className="modal-dialog"
      aria-labelledby="modal-title"
      onCancel={handleCancel}
      onKeyDown={handleKeyDown}
      onMouseDown={handleMouseDown}
      onClick={handleClick}
    >
      {/* Not a <header>: inside a dialog the engines would offer it as the page's banner. */}
      <div className="modal-header">
        <h2 id="modal-title">{title}</h2>
        <button
          type="button"
          className="icon-button"
          aria-label="Fechar diálogo"
          onClick={() => onCloseRef.current()}
        >
          <X aria-hidden="true" />
        </button>
      </div>
      <div className="modal-body">{children}</div>
    </dialog>
  );
}
