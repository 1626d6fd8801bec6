import type { TextareaHTMLAttributes } from "react";

/**
 * Above this many characters a text is kept but not put into the text area: the browser lays a
 * text area out in full, and a text of several megabytes (a large backup, a hostile file) would
 * freeze the page for seconds or minutes.
 */
export const LARGE_TEXT_LIMIT = 1_048_576;

const megabytes = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 1 });

export function isBlank(text: string): boolean {
  return !/\S/.test(text);
}

interface JsonTextAreaProps extends Omit<
  TextareaHTMLAttributes<HTMLTextAreaElement>,
  "value" | "onChange"
> {
  id: string;
  value: string;
  onChange: (text: string) => void;
}

/** A text area for JSON that keeps a very large text out of the page's layout. */
export function JsonTextArea({ id, value, onChange, ...attributes }: JsonTextAreaProps) {
  if (value.length <= LARGE_TEXT_LIMIT) {
    return (
      <textarea
        id={id}
        spellCheck={false}
        {...attributes}
        value={value}
        onChange={(event) => onChange(event.target.value)}
      />
    );
  }
  const noteId = `${id}-large`;
  const describedBy = [noteId, attributes["aria-describedby"]].filter(Boolean).join(" ");
  return (
    <>
      <textarea
        id={id}
        spellCheck={false}
        {...attributes}
        placeholder=""
        readOnly
        value=""
        aria-describedby={describedBy}
      />
      <div className="large-text-note">
        <p id={noteId}>
          Conteúdo grande ({megabytes.format(value.length / LARGE_TEXT_LIMIT)} MB) carregado. Ele é
          validado como está, mas não aparece aqui para manter a página ágil.
        </p>
        <button
          type="button"
          className="button small"
          disabled={attributes.disabled}
          onClick={() => onChange("")}
        >
          Limpar conteúdo
        </button>
      </div>
    </>
  );
}
