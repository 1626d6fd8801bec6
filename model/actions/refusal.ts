/** An action refused for a reason the learner can act on; the message is shown as it stands. */
export class ActionRefusedError extends Error {
  constructor(message: string) {
    super(message);
    this.name = "ActionRefusedError";
  }
}

export function refuse(message: string): never {
  throw new ActionRefusedError(message);
}
