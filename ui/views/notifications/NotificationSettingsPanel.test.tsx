// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type Workspace, type WorkspaceAction } from "../../../model";
import { type StorageKind, StudyContext } from "../../../session";
import { NOTIFICATION_PERMISSION_EVENT } from "./NotificationScheduler";
import { NotificationSettingsPanel } from "./NotificationSettingsPanel";
import { TEST_NOTICE_BODY, TEST_NOTICE_TITLE } from "./notices";
import { studyValue } from "../../testing/studyValue";

afterEach(cleanup);

function fakeService(permitted: boolean[]) {
  return {
    queryPermission: vi.fn(async () => permitted.shift() ?? false),
    requestPermission: vi.fn(async () => true),
    notify: vi.fn(async () => null),
  };
}

function renderPanel(
  service: ReturnType<typeof fakeService>,
  {
    storageKind = "desktop" as StorageKind,
    data = createEmptyWorkspace() as Workspace,
    dispatch = vi.fn(async (_action: WorkspaceAction) => true),
  } = {},
) {
  const value = studyValue({
    data,
    storageKind,
    dispatch,
  });
  render(
    <StudyContext.Provider value={value}>
      <NotificationSettingsPanel service={service} />
    </StudyContext.Provider>,
  );
  return dispatch;
}

const settled = () => act(async () => {});

describe("the notification settings panel", () => {
  it("is absent in browser mode and asks the host nothing", async () => {
    const service = fakeService([true]);
    renderPanel(service, { storageKind: "browser" });
    await settled();
    expect(screen.queryByRole("region")).toBeNull();
    expect(service.queryPermission).not.toHaveBeenCalled();
  });

  it("grants permission, announces it to the scheduler and then sends a test", async () => {
    const service = fakeService([false, true, true]);
    renderPanel(service);
    await settled();
    expect(screen.getByText("Permissão pendente")).toBeTruthy();
    const test = screen.getByRole("button", { name: "Enviar teste" }) as HTMLButtonElement;
    expect(test.disabled).toBe(true);

    const announced = vi.fn();
    window.addEventListener(NOTIFICATION_PERMISSION_EVENT, announced);
    fireEvent.click(screen.getByRole("button", { name: "Ativar notificações" }));
    expect(screen.getByRole("button", { name: "Aguarde…" })).toBeTruthy();
    await settled();
    window.removeEventListener(NOTIFICATION_PERMISSION_EVENT, announced);
    expect(service.requestPermission).toHaveBeenCalledTimes(1);
    expect(announced).toHaveBeenCalledTimes(1);
    expect(screen.getByText("Permissão concedida")).toBeTruthy();
    expect(screen.getByRole("status").textContent).toBe(
      "Notificações ativadas. O Windows pode silenciar os avisos conforme suas configurações.",
    );

    fireEvent.click(test);
    await settled();
    expect(service.notify).toHaveBeenCalledWith(TEST_NOTICE_TITLE, TEST_NOTICE_BODY);
    expect(screen.getByRole("status").textContent).toMatch(/^Notificação enviada ao Windows\./);
  });

  it("says why when permission is refused, unknown, or lost before a test", async () => {
    const refused = fakeService([false, false]);
    renderPanel(refused);
    await settled();
    fireEvent.click(screen.getByRole("button", { name: "Ativar notificações" }));
    await settled();
    expect(screen.getByRole("status").textContent).toMatch(/^A permissão não foi concedida\./);
    cleanup();

    const broken = fakeService([]);
    broken.queryPermission.mockRejectedValue("O servidor de notificações não respondeu.");
    renderPanel(broken);
    await settled();
    expect(screen.getByText("Permissão indisponível")).toBeTruthy();
    expect(screen.getByRole("alert").textContent).toBe(
      "Não foi possível consultar a permissão de notificações.",
    );
    fireEvent.click(screen.getByRole("button", { name: "Ativar notificações" }));
    await settled();
    expect(screen.getByRole("alert").textContent).toBe("O servidor de notificações não respondeu.");
    cleanup();

    const lost = fakeService([true, false]);
    renderPanel(lost);
    await settled();
    fireEvent.click(screen.getByRole("button", { name: "Enviar teste" }));
    await settled();
    expect(screen.getByRole("alert").textContent).toBe(
      "Ative as notificações antes de enviar um teste.",
    );
    expect(lost.notify).not.toHaveBeenCalled();
    expect(screen.getByText("Permissão pendente")).toBeTruthy();
  });

  it("stores both preferences with the changed one replaced, and says when that is refused", async () => {
    const data = createEmptyWorkspace();
    data.settings = { ...data.settings, notifications: { intervals: true, tasks: false } };
    const dispatch = vi.fn(async (_action: WorkspaceAction) => false);
    renderPanel(fakeService([true]), { data, dispatch });
    await settled();
    const tasks = screen.getByRole("checkbox", { name: /Tarefas de hoje e atrasadas/ });
    expect((tasks as HTMLInputElement).checked).toBe(false);
    fireEvent.click(screen.getByRole("checkbox", { name: /Fim de foco e pausa/ }));
    await settled();
    expect(dispatch).toHaveBeenCalledWith({
      type: "settings.update",
      settings: { notifications: { intervals: false, tasks: false } },
    });
    expect(screen.getByRole("alert").textContent).toBe("Não foi possível salvar essa preferência.");
  });
});
