import { describe, expect, it } from "vitest";
import { openWorkspace } from "./support/chromium";
import { storedDocument, waitForStored } from "./support/workspacePage";
import { startBrowserSuite } from "./support/browserSuite";

const HELD_ELSEWHERE =
  "O cronômetro está disponível em outra aba. Feche-a para controlar por aqui.";

const suite = startBrowserSuite();

describe("two pages of one profile", () => {
  it("start from the stored copy and show each other's changes", async () => {
    const profile = await suite.newProfile();
    const first = await openWorkspace(profile, suite.origin + "/");
    await first.getByRole("button", { name: "Ativar tema escuro" }).click();
    await waitForStored(first, (d) => d.settings.theme === "dark");

    const second = await openWorkspace(profile, suite.origin + "/");
    await second.getByRole("button", { name: "Ativar tema claro" }).waitFor();

    await first.getByRole("button", { name: "Ativar tema claro" }).click();
    await second.getByRole("button", { name: "Ativar tema escuro" }).waitFor();
    expect(await second.evaluate(() => document.documentElement.dataset.theme)).toBe("light");

    await second.getByRole("button", { name: "Ativar tema escuro" }).click();
    await first.getByRole("button", { name: "Ativar tema claro" }).waitFor();
    expect(await storedDocument(first)).toMatchObject({ revision: 3, settings: { theme: "dark" } });
  });

  it("move the timer ownership to the second page after the first closes, pausing its timer", async () => {
    const profile = await suite.newProfile();
    const first = await openWorkspace(profile, suite.origin + "/#focus");
    await first.getByRole("button", { name: "Iniciar foco" }).click();
    await first.getByRole("button", { name: "Pausar" }).waitFor();
    const running = await waitForStored(first, (d) => d.sessions.length === 1);
    expect(running.timer.status).toBe("running");

    const second = await openWorkspace(profile, suite.origin + "/#focus");
    await second.getByText(HELD_ELSEWHERE).waitFor();
    // Two ownership attempts go by while the first page still holds the timer.
    await second.waitForTimeout(4500);
    expect(await second.getByRole("button", { name: "Pausar" }).isDisabled()).toBe(true);
    expect(await second.getByText(HELD_ELSEWHERE).isVisible()).toBe(true);

    await first.close({ runBeforeUnload: false });
    const closedAt = Date.now();
    const resume = second.getByRole("button", { name: "Retomar" });
    await resume.waitFor({ timeout: 8000 });
    await second.waitForFunction(
      () => !document.querySelector<HTMLButtonElement>(".timer-controls button")?.disabled,
    );
    expect(Date.now() - closedAt).toBeLessThan(6000);
    const paused = await storedDocument(second);
    expect(paused?.timer).toMatchObject({ status: "paused", phaseId: running.timer.phaseId });
    expect(paused?.timer.ownerId).toBeNull();

    await resume.click();
    await second.getByRole("button", { name: "Pausar" }).waitFor();
    const resumed = await waitForStored(second, (d) => d.timer.status === "running");
    expect(resumed.timer.ownerId).not.toBeNull();
    expect(resumed.timer.phaseId).toBe(running.timer.phaseId);
  });
});
