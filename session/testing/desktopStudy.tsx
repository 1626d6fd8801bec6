import { webcrypto } from "node:crypto";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { expect, vi } from "vitest";
import type { WorkspaceAction } from "../../model";
import { StudyProvider } from "../StudyProvider";
import { useStudy } from "../useStudy";
import { HostDouble, installHost } from "./hostDouble";

/** A fresh host double installed as the page's host, with Web Crypto for the seed's digest. */
export function installFreshHost(): HostDouble {
  const host = new HostDouble();
  installHost(host);
  vi.stubGlobal("crypto", webcrypto);
  return host;
}

/** Undoes `installFreshHost` and empties the page's storage areas. */
export function removeHost(): void {
  installHost(undefined);
  vi.unstubAllGlobals();
  localStorage.clear();
  sessionStorage.clear();
}

export const studyProviderWrapper = ({ children }: { children: ReactNode }) => (
  <StudyProvider>{children}</StudyProvider>
);

/** The study provider started against the installed host, once it has loaded. */
export async function startStudy() {
  const view = renderHook(() => useStudy(), { wrapper: studyProviderWrapper });
  await waitFor(() => expect(view.result.current.hydrated).toBe(true));
  return view;
}

export type StudyView = Awaited<ReturnType<typeof startStudy>>;

/** Dispatches through the provider and gives the result. */
export async function dispatchIn(view: StudyView, action: WorkspaceAction) {
  let result = false;
  await act(async () => {
    result = await view.result.current.dispatch(action);
  });
  return result;
}
