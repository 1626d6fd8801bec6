// @vitest-environment jsdom
import { act, cleanup, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyWorkspace, type TimerState, type Workspace } from "../../../model";
import type { StorageKind } from "../../../session";
import { useNotificationScheduler } from "./useNotificationScheduler";

const IDLE = createEmptyWorkspace();

function withTimer(status: TimerState["status"]): Workspace {
  return {
    ...IDLE,
    timer: {
      ...IDLE.timer,
      status,
      phaseId: "f1",
      elapsedMs: status === "finished" ? 60_000 : 30_000,
      durationMs: 60_000,
      startedAt: "2024-03-10T15:00:00.000Z",
      ownerId: "window",
    },
  };
}

function fakeService() {
  return { queryPermission: vi.fn(async () => true), notify: vi.fn(async () => null) };
}

beforeEach(() => localStorage.clear());
afterEach(cleanup);

describe("the scheduler as the shell runs it", () => {
  it.each<[StorageKind, boolean, number]>([
    ["desktop", true, 1],
    ["browser", true, 0],
    ["desktop", false, 0],
  ])("in %s mode, hydrated %s, sends %i phase-end notice", async (kind, hydrated, count) => {
    const service = fakeService();
    const { rerender } = renderHook(
      ({ data }) => useNotificationScheduler({ data, hydrated, storageKind: kind, service }),
      { initialProps: { data: withTimer("running") } },
    );
    await act(async () => {});
    rerender({ data: withTimer("finished") });
    await act(async () => {});
    expect(service.notify).toHaveBeenCalledTimes(count);
    if (count === 0) expect(service.queryPermission).not.toHaveBeenCalled();
  });

  it("gives the failure text for the shell's banner", async () => {
    const service = fakeService();
    service.notify.mockRejectedValue("sem servidor");
    const { result, rerender } = renderHook(
      ({ data }) =>
        useNotificationScheduler({ data, hydrated: true, storageKind: "desktop", service }),
      { initialProps: { data: withTimer("running") } },
    );
    await act(async () => {});
    expect(result.current).toBeNull();
    rerender({ data: withTimer("finished") });
    await act(async () => {});
    expect(result.current).toMatch(/^Não foi possível enviar uma notificação ao Windows\./);
  });
});
