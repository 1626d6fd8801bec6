// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { ModalDialog } from "./ModalDialog";

beforeAll(() => {
  // jsdom has the element but not its modal behaviour.
  HTMLDialogElement.prototype.showModal = function showModal(this: HTMLDialogElement) {
    this.setAttribute("open", "");
  };
  HTMLDialogElement.prototype.close = function close(this: HTMLDialogElement) {
    this.removeAttribute("open");
  };
});

afterEach(cleanup);

/** A page with a button that opens a dialog and removes it from its own onClose. */
function Owner({ onClose }: { onClose: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button onClick={() => setOpen(true)}>Abrir</button>
      {open && (
        <ModalDialog
          title="Nova tarefa"
          onClose={() => {
            onClose();
            setOpen(false);
          }}
        >
          <input type="hidden" name="id" />
          <input aria-label="Desativado" disabled />
          <input aria-label="Título" />
          <textarea aria-label="Notas" />
        </ModalDialog>
      )}
    </>
  );
}

function openDialog() {
  const onClose = vi.fn();
  render(<Owner onClose={onClose} />);
  const opener = screen.getByRole("button", { name: "Abrir" });
  opener.focus();
  fireEvent.click(opener);
  return { onClose, opener, dialog: document.querySelector("dialog")! };
}

describe("ModalDialog", () => {
  it("opens as a modal labelled by its title and focuses the first enabled visible field", () => {
    const { dialog } = openDialog();
    expect(dialog.open).toBe(true);
    expect(dialog.getAttribute("aria-labelledby")).toBe("modal-title");
    expect(document.getElementById("modal-title")?.textContent).toBe("Nova tarefa");
    expect(document.activeElement).toBe(screen.getByLabelText("Título"));
  });

  it.each([
    ["Escape", (dialog: HTMLDialogElement) => fireEvent.keyDown(dialog, { key: "Escape" })],
    [
      "the platform's cancel",
      (dialog: HTMLDialogElement) => fireEvent(dialog, new Event("cancel", { cancelable: true })),
    ],
    [
      "the close button",
      () => fireEvent.click(screen.getByRole("button", { name: "Fechar diálogo" })),
    ],
    [
      "a click on the backdrop",
      (dialog: HTMLDialogElement) => {
        fireEvent.mouseDown(dialog, { clientX: 5, clientY: 5 });
        fireEvent.click(dialog, { clientX: 5, clientY: 5 });
      },
    ],
  ])("calls onClose on %s and gives focus back when its owner removes it", (_name, dismiss) => {
    const { dialog, onClose, opener } = openDialog();
    dialog.getBoundingClientRect = () =>
      DOMRect.fromRect({ x: 100, y: 100, width: 400, height: 300 });
    dismiss(dialog);
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(document.querySelector("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it.each([
    ["is removed while the dialog is open", true],
    ["went away in the rendering that opened the dialog", false],
  ])(
    "gives focus to the main region when the element it came from %s",
    async (_case, focusedAtOpening) => {
      function ElsewhereOwner() {
        const [open, setOpen] = useState(true);
        return (
          <main id="main-content" tabIndex={-1}>
            {open && (
              <ModalDialog title="Nova tarefa" onClose={() => setOpen(false)}>
                <input aria-label="Título" />
              </ModalDialog>
            )}
          </main>
        );
      }
      const opener = document.body.appendChild(document.createElement("button"));
      opener.focus();
      if (!focusedAtOpening) opener.remove();
      render(<ElsewhereOwner />);
      opener.remove();
      fireEvent.keyDown(document.querySelector("dialog")!, { key: "Escape" });
      await waitFor(() => expect(document.activeElement).toBe(screen.getByRole("main")));
    },
  );

  it("ignores clicks inside its box, and a press inside let go over the backdrop", () => {
    const { dialog, onClose } = openDialog();
    dialog.getBoundingClientRect = () =>
      DOMRect.fromRect({ x: 100, y: 100, width: 400, height: 300 });
    fireEvent.click(dialog, { clientX: 150, clientY: 150 });
    fireEvent.click(screen.getByLabelText("Título"), { clientX: 5, clientY: 5 });
    // Selecting a field's text past the box's edge: the engines give the dialog the click.
    fireEvent.mouseDown(screen.getByLabelText("Título"), { clientX: 150, clientY: 150 });
    fireEvent.click(dialog, { clientX: 5, clientY: 150 });
    expect(onClose).not.toHaveBeenCalled();
    expect(dialog.open).toBe(true);
  });
});
