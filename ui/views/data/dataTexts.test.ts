import { describe, expect, it } from "vitest";
import {
  exportFileName,
  formatBackupSize,
  formatBackupTime,
  operationErrorText,
} from "./dataTexts";

describe("data view texts", () => {
  it.each([
    [0, "0 bytes"],
    [1000, "1000 bytes"],
    [1023, "1023 bytes"],
    [1024, "1 KB"],
    [1536, "1,5 KB"],
    [1100, "1,1 KB"],
    [10_485_760, "10.240 KB"],
  ])("a copy of %i bytes is listed with %s", (bytes, text) => {
    expect(formatBackupSize(bytes)).toBe(text);
  });

  it("writes creation times in São Paulo and keeps a text that is no date", () => {
    expect(formatBackupTime("2025-03-01T12:34:56.250Z")).toBe("01/03/2025, 09:34");
    expect(formatBackupTime("ontem")).toBe("ontem");
  });

  it("names a browser download after the UTC moment", () => {
    expect(exportFileName(new Date("2025-03-14T13:05:09.123Z"))).toBe(
      "ivra-backup-2025-03-14T13-05-09-123Z.json",
    );
  });

  it.each([
    [new Error("Mensagem do leitor."), "Mensagem do leitor."],
    ["Texto do host.", "Texto do host."],
    [{ code: 1 }, "Não foi possível concluir a operação. Tente novamente."],
  ])("shows a failure %j as %s", (reason, text) => {
    expect(operationErrorText(reason)).toBe(text);
  });
});
