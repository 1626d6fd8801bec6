import { describe, expect, it } from "vitest";
import { FakeHostTransport, type FakeAnswer, type FakeCall } from "../testing/fakeHostTransport";
import { createBridgeClient } from "./bridgeClient";
import {
  INVALID_ANSWER_TEXT,
  LONG_TEXT,
  UNDELIVERED_ANSWER_TEXT,
  UNENCODABLE_ARGUMENTS_TEXT,
  UNSENT_CALL_TEXT,
} from "./protocol";
import type { HostTransport } from "./transport";

const piece = (text: string) => Object.freeze({ text });
const long = (fill: string) => fill.repeat(Math.ceil(LONG_TEXT / fill.length) + 1);

/** A store of one text: save keeps its document, load gives it back. */
function storeHost() {
  let stored: string | null = null;
  const host = new FakeHostTransport((call: FakeCall): FakeAnswer => {
    if (call.name === "save_workspace") {
      stored = call.text ?? String(call.args?.document);
      return { json: null };
    }
    if (call.name === "load_workspace") return stored === null ? { json: null } : { text: stored };
    return { error: `O Ivra não conhece o comando "${call.name}".` };
  });
  return { host, invoke: createBridgeClient(host), stored: () => stored };
}

describe("bridge client: plain calls", () => {
  it("sends short arguments as JSON in one message and gives the result or the error text", async () => {
    const { host, invoke } = storeHost();
    await expect(invoke("save_workspace", { document: "{}", expectedRevision: 3 })).resolves.toBe(
      null,
    );
    await expect(invoke("load_workspace", {})).resolves.toBe("{}");
    await expect(invoke("drop_everything")).rejects.toBe(
      'O Ivra não conhece o comando "drop_everything".',
    );
    expect(host.messages.map((message) => [message.name, message.args])).toEqual([
      ["save_workspace", '{"document":"{}","expectedRevision":3}'],
      ["load_workspace", "{}"],
      ["drop_everything", "null"],
    ]);
    expect(host.posted).toEqual([]);
  });

  it("sends non-finite numbers as objects and refuses arguments JSON cannot hold", async () => {
    const { host, invoke } = storeHost();
    await invoke("save_workspace", { document: "{}", expectedRevision: Number.NaN });
    expect(host.calls[0].args).toEqual({ document: "{}", expectedRevision: { notFinite: "NaN" } });
    const cyclic: Record<string, unknown> = {};
    cyclic.self = cyclic;
    await expect(invoke("save_workspace", cyclic)).rejects.toBe(UNENCODABLE_ARGUMENTS_TEXT);
  });

  it.each([
    ["an empty answer", ""],
    ["a number", 5],
    ["an unknown code", "9x"],
    ["bad JSON", "1{"],
    ["a held text the page never had", "4unknown"],
  ])("refuses %s from the host with its own text", async (_label, answer) => {
    const transport: HostTransport = {
      post: () => Promise.resolve(answer),
      fetch: () => Promise.reject(new Error("unused")),
    };
    await expect(createBridgeClient(transport)("load_workspace", {})).rejects.toBe(
      INVALID_ANSWER_TEXT,
    );
  });

  it("turns transport failures into texts", async () => {
    const failing: HostTransport = {
      post: () => Promise.reject(new Error("A chamada ao Ivra foi interrompida.")),
      fetch: () => Promise.reject(new TypeError("Load failed")),
    };
    const invoke = createBridgeClient(failing);
    await expect(invoke("load_workspace", {})).rejects.toBe("A chamada ao Ivra foi interrompida.");
    await expect(invoke("save_workspace", { document: long("x") })).rejects.toBe(UNSENT_CALL_TEXT);
    const parkedElsewhere = createBridgeClient({
      post: () => Promise.resolve("2gone"),
      fetch: failing.fetch,
    });
    await expect(parkedElsewhere("load_workspace", {})).rejects.toBe(UNDELIVERED_ANSWER_TEXT);
  });
});

describe("bridge client: long texts", () => {
  it("posts a long string apart and reads it back by id alone", async () => {
    const { host, invoke, stored } = storeHost();
    const document = long("ção 😀 ");
    await invoke("save_workspace", { document, expectedRevision: 1, backupBefore: false });
    expect(host.messages).toEqual([]);
    expect(host.posted).toHaveLength(1);
    expect(host.posted[0].body).toBe(document);
    expect(host.calls[0].args).toEqual({ expectedRevision: 1, backupBefore: false });
    expect(stored()).toBe(document);
    // The host names the text the page sent instead of sending it back.
    await expect(invoke("load_workspace", {})).resolves.toBe(document);
    expect(host.messages.at(-1)?.known).not.toBe("");
  });

  it("keeps a string with a lone surrogate inside the JSON arguments", async () => {
    const { host, invoke } = storeHost();
    await invoke("save_workspace", { document: long("x") + "\ud800" });
    expect(host.posted).toEqual([]);
    expect(host.messages[0].args).toContain("\\ud800");
  });

  it("fetches a long answer the host parked, and a text changed behind the page whole", async () => {
    let stored = long("ñ");
    const listing = {
      backups: Array.from({ length: 6000 }, (_, index) => ({ name: `c${index}` })),
    };
    const host = new FakeHostTransport((call) =>
      call.name === "desktop_info" ? { json: listing } : { text: stored },
    );
    const invoke = createBridgeClient(host);
    await expect(invoke("desktop_info", {})).resolves.toEqual(listing);
    await expect(invoke("load_workspace", {})).resolves.toBe(stored);
    stored = long("ü");
    await expect(invoke("load_workspace", {})).resolves.toBe(stored);
    await expect(invoke("load_workspace", {})).resolves.toBe(stored);
  });
});

describe("bridge client: pieced texts", () => {
  const fillers = Array.from({ length: 40 }, (_, index) =>
    piece(`ção ${index} ` + " ".repeat(1500)),
  );
  const [open, close] = [piece("{"), piece("}")];
  const pieced = (...extra: ReturnType<typeof piece>[]) => ({
    textPieces: [open, ...fillers.slice(0, 20), ...extra, ...fillers.slice(20), close],
  });
  const joined = (value: { textPieces: readonly { text: string }[] }) =>
    value.textPieces.map((item) => item.text).join("");

  it("sends only the pieces the host does not hold and gives the same object back", async () => {
    const { host, invoke, stored } = storeHost();
    const first = pieced(piece('"😀"\n'));
    await invoke("save_workspace", { document: first, expectedRevision: 0 });
    expect(host.calls[0].via).toBe("posted patch");
    expect(stored()).toBe(joined(first));
    // Posted, the new pieces travel unescaped after a line of their lengths.
    const body = host.posted[0].body;
    expect(body.slice(body.indexOf("\n") + 1)).toBe(joined(first));

    const second = pieced(piece("nova"));
    await invoke("save_workspace", { document: second, expectedRevision: 1 });
    const patch = JSON.parse(host.messages.at(-1)!.patch!) as unknown[];
    expect(patch).toEqual([[0, 21], "nova", [22, 21]]);
    expect(host.calls[1]).toMatchObject({ via: "patch", args: { expectedRevision: 1 } });
    expect(stored()).toBe(joined(second));

    await expect(invoke("load_workspace", {}, { piecedText: true })).resolves.toBe(second);
    await expect(invoke("load_workspace", {})).resolves.toBe(joined(second));
  });

  it("sends the patch again against nothing when the host no longer holds its base", async () => {
    const { host, invoke, stored } = storeHost();
    await invoke("save_workspace", { document: pieced() });
    host.forgetHeldText();
    const next = pieced(piece("depois"));
    await invoke("save_workspace", { document: next });
    expect(stored()).toBe(joined(next));
    expect(host.calls).toHaveLength(2);
    expect(host.posted.at(-1)?.path).not.toContain("known=");
  });

  it("uses the pieces as they were sent, even if the page changes its list later", async () => {
    const { invoke, stored } = storeHost();
    const first = { textPieces: [...pieced().textPieces] };
    await invoke("save_workspace", { document: first });
    first.textPieces.reverse();
    const next = pieced(piece("x"));
    await invoke("save_workspace", { document: next });
    expect(stored()).toBe(joined(next));
  });

  it("sends a text with a lone surrogate whole inside the arguments", async () => {
    const { host, invoke } = storeHost();
    await invoke("save_workspace", { document: pieced(piece("\ud800")) });
    expect(host.calls[0].via).toBe("message");
    expect(typeof host.calls[0].args?.document).toBe("string");
  });
});

describe("bridge client: a text the host stored itself", () => {
  it("holds the stand-in it was given and names the text only to calls taking objects back", async () => {
    const restored = long("r");
    const host = new FakeHostTransport((call: FakeCall): FakeAnswer => {
      if (call.name === "restore_backup") return { json: null, holds: restored };
      return { text: restored };
    });
    const invoke = createBridgeClient(host);
    const standIn = { heldByHost: true };
    await expect(invoke("restore_backup", { id: "x" }, { holdAs: standIn })).resolves.toBe(null);
    await expect(invoke("load_workspace", {}, { piecedText: true })).resolves.toBe(standIn);
    // A caller wanting a string gets the text itself.
    await expect(invoke("load_workspace", {})).resolves.toBe(restored);
    expect(host.messages.map((message) => message.known)).toEqual(["", "text-1", ""]);
  });

  it("holds nothing when no stand-in was given", async () => {
    const host = new FakeHostTransport((call: FakeCall): FakeAnswer =>
      call.name === "restore_backup" ? { json: null, holds: long("r") } : { text: long("r") },
    );
    const invoke = createBridgeClient(host);
    await invoke("restore_backup", {});
    await expect(invoke("load_workspace", {}, { piecedText: true })).resolves.toBe(long("r"));
    expect(host.messages.map((message) => message.known)).toEqual(["", ""]);
  });
});
