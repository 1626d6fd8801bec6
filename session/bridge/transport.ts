/** What the host's script hands the page: the transport, and the frozen host object. */

/** One call as a script message. */
export interface BridgeMessage {
  name: string;
  /** the arguments' JSON text, without a member that travels apart */
  args: string;
  /** id of the long text the page holds, or "" */
  known: string;
  /** with `patch`: the member the patch builds */
  text?: string;
  /** JSON patch of the known text */
  patch?: string;
}

/**
 * The host's transport, kept by its script as it was before the page ran. Both carry the main
 * frame's key, so a child frame cannot call the host.
 */
export interface HostTransport {
  /** Posts a message; resolves with the host's answer string. */
  post(message: BridgeMessage): Promise<unknown>;
  /** Fetches a path of the UI scheme (ivra://localhost + path). */
  fetch(path: string, init?: RequestInit): Promise<Response>;
}

export interface InvokeOptions {
  /**
   * A long text result that is the pieced text this page last sent comes back as that very
   * object instead of joined.
   */
  piecedText?: boolean;
  /**
   * Stands for a text the host stores itself and then holds (a restore): the page holds this
   * object under the id the answer names, and a later call with `piecedText` whose result is
   * still that text gets this very object back.
   */
  holdAs?: object;
}

export type Invoke = (name: string, args?: unknown, options?: InvokeOptions) => Promise<unknown>;

/** The frozen object the desktop host defines in the page before any page script runs. */
export interface IvraHost {
  invoke: Invoke;
  /** Makes the page's client over the transport; only the first call counts. */
  connect?(makeClient: (transport: HostTransport) => Invoke): boolean;
}

declare global {
  interface Window {
    __IVRA_HOST__?: IvraHost;
  }
}
