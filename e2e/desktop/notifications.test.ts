import { afterEach, describe, expect, it } from "vitest";
import {
  createSandbox,
  invoke,
  readLog,
  removeSandbox,
  startDesktop,
  waitFor,
  type DesktopRun,
} from "./support/desktopHost";

let run: DesktopRun | undefined;

afterEach(async () => {
  await run?.stop();
  if (run) removeSandbox(run.sandbox);
  run = undefined;
});

describe("desktop notifications", () => {
  it("are granted and delivered when a notification server runs", async () => {
    run = await startDesktop(createSandbox(), "notifications");
    const { driver, sandbox } = run;
    expect(await invoke(driver, "notification_permission")).toMatchObject({
      ok: true,
      value: true,
    });
    expect(await invoke(driver, "notification_request_permission")).toMatchObject({
      ok: true,
      value: true,
    });
    expect(
      await invoke(driver, "notification_notify", {
        title: "Foco concluído",
        body: "Hora de uma pausa de 5 minutos.",
      }),
    ).toEqual({ ok: true, value: null, keys: null });
    const call = await waitFor(
      () => readLog(sandbox.notificationLog).find((line) => line.includes(" Notify ")),
      "the notification server to receive the notification",
    );
    expect(call).toContain('"Foco concluído" "Hora de uma pausa de 5 minutos."');

    expect(await invoke(driver, "notification_notify", { title: "Sem corpo" })).toMatchObject({
      ok: false,
      error: 'Argumentos inválidos para notification_notify: "body" deve ser um texto.',
    });
  });

  it("are not granted, and a notify fails with a text, when no server runs", async () => {
    run = await startDesktop(createSandbox(), "empty");
    const { driver } = run;
    expect(await invoke(driver, "notification_permission")).toMatchObject({
      ok: true,
      value: false,
    });
    const outcome = await invoke(driver, "notification_notify", { title: "Teste", body: "corpo" });
    expect(outcome).toMatchObject({ ok: false, errorType: "string" });
    expect((outcome as { error: string }).error).toMatch(
      /^Não foi possível enviar a notificação: .*org\.freedesktop\.Notifications/,
    );
  });
});
