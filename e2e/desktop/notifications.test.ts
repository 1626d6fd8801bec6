import { join } from "node:path";
import { By, until, type WebDriver } from "selenium-webdriver";
import { afterEach, describe, expect, it } from "vitest";
import { guideLeftWorkspaceText } from "../support/guideLeftWorkspace";
import {
  createSandbox,
  instanceLockIsFree,
  invoke,
  readLog,
  removeSandbox,
  startDesktop,
  storeWorkspace,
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

async function enabledButton(driver: WebDriver, name: string) {
  const button = await driver.wait(
    until.elementLocated(By.xpath(`//button[normalize-space(.)="${name}"]`)),
    20_000,
  );
  await driver.wait(until.elementIsEnabled(button), 20_000);
  return button;
}

function noticesTitled(log: string, title: string): string[] {
  return readLog(log).filter((line) => line.includes(" Notify ") && line.includes(`"${title}"`));
}

async function closeProgram(desktop: DesktopRun): Promise<void> {
  await invoke(desktop.driver, "window_close").catch(() => undefined);
  await waitFor(
    () => (instanceLockIsFree(desktop.sandbox) ? true : undefined),
    "the program to end",
  );
  await desktop.stop();
}

describe("notices raised by the workspace", () => {
  it("notify a focus phase's end once, not again after a restart, and send a test from the panel", async () => {
    const sandbox = createSandbox();
    storeWorkspace(sandbox, guideLeftWorkspaceText({ focusDurationMs: 2000 }));
    run = await startDesktop(sandbox, "notifications");
    await run.driver.executeScript('location.hash = "#focus";');
    await (await enabledButton(run.driver, "Iniciar foco")).click();
    await waitFor(
      () => noticesTitled(sandbox.notificationLog, "Ivra — Foco concluído")[0],
      "the phase-end notice at the notification server",
      30_000,
    );
    // Later scans (focus, the task list, the timer's own writes) must not repeat it.
    await run.driver.executeScript('window.dispatchEvent(new Event("focus"));');
    await new Promise((done) => setTimeout(done, 3000));
    expect(noticesTitled(sandbox.notificationLog, "Ivra — Foco concluído")).toHaveLength(1);
    expect(
      readLog(sandbox.notificationLog).filter((line) => line.includes(" Notify ")),
    ).toHaveLength(1);
    await closeProgram(run);

    // A second start has its own server log: the finished phase stays notified.
    const reopened = { ...sandbox, notificationLog: join(sandbox.root, "notifications-2.log") };
    run = await startDesktop(reopened, "notifications");
    await run.driver.executeScript('location.hash = "#data";');
    const panel = await run.driver.wait(
      until.elementLocated(By.css('section[aria-label="Configurações de notificações"]')),
      20_000,
    );
    await run.driver.wait(until.elementTextContains(panel, "Permissão concedida"), 20_000);
    await (await enabledButton(run.driver, "Ativar notificações")).click();
    await run.driver.wait(
      until.elementLocated(
        By.xpath('//*[@role="status"][starts-with(., "Notificações ativadas.")]'),
      ),
      20_000,
    );
    await (await enabledButton(run.driver, "Enviar teste")).click();
    await waitFor(
      () => noticesTitled(reopened.notificationLog, "Ivra — Notificação de teste")[0],
      "the test notice at the notification server",
    );
    const log = await run.driver.executeScript<string>(
      'return localStorage.getItem("ivra.desktop.notifications.v1");',
    );
    expect(Object.keys((JSON.parse(log) as { sent: object }).sent)).toEqual([
      expect.stringMatching(/^interval:/),
    ]);
    expect(noticesTitled(reopened.notificationLog, "Ivra — Foco concluído")).toEqual([]);

    // Controls disabled while their action runs give the focus back once it is over, so the
    // keyboard goes on from them: the button pressed, and a choice ticked.
    const focusedText = () =>
      run!.driver.executeScript<string>(
        'return document.activeElement?.closest("label, button")?.textContent ?? "";',
      );
    await run.driver.wait(async () => (await focusedText()).includes("Enviar teste"), 10_000);
    const tasksChoice = await run.driver.findElement(
      By.xpath('//label[contains(., "Tarefas de hoje e atrasadas")]//input'),
    );
    await tasksChoice.click();
    await run.driver.wait(until.elementIsEnabled(tasksChoice), 10_000);
    await run.driver.wait(
      async () => (await focusedText()).includes("Tarefas de hoje e atrasadas"),
      10_000,
    );
  });

  it("show a pending permission in the panel when no notification server runs", async () => {
    run = await startDesktop(createSandbox(), "empty");
    await run.driver.executeScript('location.hash = "#data";');
    const panel = await run.driver.wait(
      until.elementLocated(By.css('section[aria-label="Configurações de notificações"]')),
      20_000,
    );
    await run.driver.wait(until.elementTextContains(panel, "Permissão pendente"), 20_000);
    await (await enabledButton(run.driver, "Ativar notificações")).click();
    await run.driver.wait(
      until.elementLocated(
        By.xpath('//*[@role="status"][starts-with(., "A permissão não foi concedida.")]'),
      ),
      20_000,
    );
    expect(
      await (
        await panel.findElement(By.xpath('.//button[normalize-space(.)="Enviar teste"]'))
      ).isEnabled(),
    ).toBe(false);
  });
});
