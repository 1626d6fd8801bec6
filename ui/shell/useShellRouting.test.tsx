// @vitest-environment jsdom
import { renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { useShellRouting } from "./useShellRouting";

afterEach(() => window.history.replaceState(null, "", "/"));

describe("useShellRouting", () => {
  it("routes a fragment changed after the first render and before it subscribed", () => {
    let renders = 0;
    const { result } = renderHook(() => {
      const routing = useShellRouting(() => undefined);
      // The address changes right after the first render reads it, with no event left to see.
      if (renders++ === 0) window.history.replaceState(null, "", "#resources");
      return routing;
    });
    expect(result.current.view).toBe("resources");
  });

  it("keeps the skip link's fragment from changing the view", () => {
    window.history.replaceState(null, "", "#tasks");
    const { result } = renderHook(() => useShellRouting(() => undefined));
    window.history.replaceState(null, "", "#main-content");
    window.dispatchEvent(new HashChangeEvent("hashchange"));
    expect(result.current.view).toBe("tasks");
  });
});
