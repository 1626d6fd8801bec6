// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Suspense } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { lazyView } from "./lazyView";
import { PageErrorBoundary } from "./PageErrorBoundary";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe("PageErrorBoundary", () => {
  it("replaces a page that fails to render and renders it again on request", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    let failing = true;
    function Page() {
      if (failing) throw new Error("falhou");
      return <h1>Visão geral</h1>;
    }
    render(
      <PageErrorBoundary>
        <Page />
      </PageErrorBoundary>,
    );
    expect(screen.getByRole("heading").textContent).toBe("Não foi possível abrir este espaço.");

    failing = false;
    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(screen.getByRole("heading").textContent).toBe("Visão geral");
  });

  it("loads the page again when a view's chunk could not be fetched", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const reloadPage = vi.fn();
    const load = vi.fn(() => Promise.reject(new TypeError("Failed to fetch")));
    const MissingView = lazyView(load);
    render(
      <PageErrorBoundary reloadPage={reloadPage}>
        <Suspense fallback={null}>
          <MissingView />
        </Suspense>
      </PageErrorBoundary>,
    );
    await screen.findByText("Não foi possível abrir este espaço.");

    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(reloadPage).toHaveBeenCalledTimes(1);
  });
});
