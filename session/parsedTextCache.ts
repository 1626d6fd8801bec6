import type { Workspace } from "../model";
import type { HostText } from "./hostBridge";

/**
 * Remembers the last workspace text this page read or stored with its parsed
 * document: reading the very same text again gives that document back without
 * parsing and validating it again. Documents are never changed in place, so the
 * remembered one stays exactly what parsing the text would give. A pieced text
 * comes back from the bridge as the very object this page sent, so it is
 * recognised by identity, without reading it.
 */
export class ParsedTextCache {
  private text: HostText | null = null;
  private document: Workspace | null = null;

  lookup(text: HostText): Workspace | null {
    return text === this.text ? this.document : null;
  }

  remember(text: HostText, document: Workspace): void {
    this.text = text;
    this.document = document;
  }
}
