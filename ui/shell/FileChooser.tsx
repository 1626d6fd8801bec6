import { FolderOpen } from "lucide-react";
import { useRef, type ChangeEvent } from "react";

interface FileChooserProps {
  id: string;
  label: string;
  disabled: boolean;
  onChange: (event: ChangeEvent<HTMLInputElement>) => void;
}

/**
 * A labelled chooser for one JSON file. The browser's own control draws its button in the
 * system's language, so it stays in the page only for the keyboard and screen readers, and a
 * button of the style, in Portuguese, opens it for the pointer.
 */
export function FileChooser({ id, label, disabled, onChange }: FileChooserProps) {
  const input = useRef<HTMLInputElement>(null);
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
          onChange={onChange}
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
      </div>
    </div>
  );
}
