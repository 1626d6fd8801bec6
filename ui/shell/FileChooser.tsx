import { FolderOpen } from "lucide-react";
import { useRef, type ChangeEvent } from "react";

interface FileChooserProps {
  id: string;
  label: string;
  disabled: boolean;
  /** A word beside the button, such as that a file may also be dropped. */
  hint?: string;
  /** The chosen file, or undefined when the choice was cancelled. */
  onFile: (file: File | undefined) => void;
}

/**
 * A labelled chooser for one JSON file. The browser's own control draws its button in the
 * system's language, so it stays in the page only for the keyboard and screen readers, and a
 * button of the style, in Portuguese, opens it for the pointer.
 */
export function FileChooser({ id, label, disabled, hint, onFile }: FileChooserProps) {
  const input = useRef<HTMLInputElement>(null);

  function handleChange(event: ChangeEvent<HTMLInputElement>) {
    const file = event.target.files?.[0];
    // Emptied at once, so choosing the same file again is a change and reads it again.
    event.target.value = "";
    onFile(file);
  }

  return (
    <div className="field">
      <label htmlFor={id}>{label}</label>
      <div className="file-chooser">
        <input
          ref={input}
          id={id}
          type="file"
          className="visually-hidden"
          accept=".json,application/json"
          disabled={disabled}
          onChange={handleChange}
        />
        <span
          className={disabled ? "button small disabled" : "button small"}
          aria-hidden="true"
          onClick={() => {
            if (!disabled) input.current?.click();
          }}
        >
          <FolderOpen />
          Escolher arquivo
        </span>
        {hint !== undefined && <span className="caption">{hint}</span>}
      </div>
    </div>
  );
}
