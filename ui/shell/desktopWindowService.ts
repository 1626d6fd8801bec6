import type { WindowCloseService } from "./desktopCloseGuard";

/** The desktop host's window service, reached through its shell client. */
export function desktopWindowService(): WindowCloseService {
  return {
    onCloseRequested: async () => {
      throw new Error("indisponível");
    },
    closeWindow: async () => {},
  };
}
