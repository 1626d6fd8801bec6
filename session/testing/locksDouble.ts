/**
 * A minimal exclusive Web Locks manager for environments without one: requests
 * for the same name wait their turn, and query lists what is held and pending.
 */
export class LocksDouble {
  private readonly held = new Map<string, Promise<void>>();
  private readonly heldNames: string[] = [];
  private readonly pendingNames: string[] = [];
  failRequests = false;

  async request<T>(
    name: string,
    _options: { mode?: LockMode },
    callback: (lock: Lock | null) => Promise<T>,
  ): Promise<T> {
    if (this.failRequests) {
      throw new DOMException("Lock request refused", "AbortError");
    }
    this.pendingNames.push(name);
    while (this.held.has(name)) {
      await this.held.get(name);
    }
    this.pendingNames.splice(this.pendingNames.indexOf(name), 1);
    let release!: () => void;
    this.held.set(name, new Promise<void>((resolve) => (release = resolve)));
    this.heldNames.push(name);
    try {
      return await callback({ name, mode: "exclusive" } as Lock);
    } finally {
      this.held.delete(name);
      this.heldNames.splice(this.heldNames.indexOf(name), 1);
      release();
    }
  }

  async query(): Promise<LockManagerSnapshot> {
    return {
      held: this.heldNames.map((name) => ({ name, mode: "exclusive" as LockMode })),
      pending: this.pendingNames.map((name) => ({ name, mode: "exclusive" as LockMode })),
    };
  }

  /** Holds a lock until the returned function is called, as another tab would. */
  hold(name: string): () => void {
    let release!: () => void;
    const released = new Promise<void>((resolve) => (release = resolve));
    void this.request(name, {}, () => released);
    return release;
  }
}

export function installLocks(locks: LocksDouble | undefined): void {
  Object.defineProperty(navigator, "locks", { value: locks, configurable: true });
}
