import type { Workspace } from "../model";

/**
 * Remembers the last workspace text this page read or stored with its parsed
 * document: reading the very same text again gives that document back without
 * parsing and validating it again. Documents are never changed in place, so the
 * remembered one stays exactly what parsing the text would give.
 */
export class ParsedTextCache {
  private text: string | null = null;
  private document: Workspace | null = null;

  lookup(text: string): Workspace | null {
    return text === this.text ? this.document : null;
  }

  remember(text: string, document: Workspace): void {
    this.text = text;
    this.document = document;
  }
}
