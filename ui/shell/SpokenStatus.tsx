/**
 * A status line for screen readers only, in the page from the start: a text it takes later is
 * spoken, which a status element made together with its text is not, reliably. For news that
 * the screen shows elsewhere without moving the focus, such as a preview appearing.
 */
export function SpokenStatus({ text }: { text: string }) {
  return (
    <p role="status" className="visually-hidden">
      {text}
    </p>
  );
}
