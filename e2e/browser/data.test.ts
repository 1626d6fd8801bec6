import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, describe, expect, it } from "vitest";
import { createEmptyWorkspace, serializeBackup, type Workspace } from "../../model";
import { expectAccessible } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import {
  BYTE_ORDER_MARK,
  bigString,
  deeplyNested,
  fileFolder,
  invalidUtf8,
} from "./support/hostileFiles";
import { storedDocument, storedText, waitForStored } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const NOT_JSON =
  "Não foi possível ler o JSON do backup. Confira as aspas, vírgulas e chaves. Nenhum dado foi substituído.";
const BAD_ENVELOPE =
  "O backup do Ivra está incompleto, incompatível ou contém dados inválidos. Nenhum dado foi substituído.";
const BAD_WORKSPACE =
  "O arquivo não contém um workspace válido do Ivra. Confira a versão, os campos e as referências entre disciplinas e conteúdos. Nenhum dado foi substituído.";
const UNREADABLE_FILE =
  "Não foi possível ler o arquivo. Selecione-o novamente ou cole o JSON do backup.";

const suite = startBrowserSuite();

const files = fileFolder();

afterAll(() => files.remove());

async function openView(
  fragment: string,
  viewport?: { width: number; height: number },
): Promise<Page> {
  const profile = await suite.newProfile(viewport);
  return openWorkspace(profile, `${suite.origin}/${fragment}`);
}

async function goTo(page: Page, label: string): Promise<void> {
  await page.getByRole("navigation").getByRole("link", { name: label }).click();
  await page.getByRole("heading", { level: 1, name: label }).waitFor();
}

/** Adds the tasks template (a subject and two tasks) through the import view. */
async function importTasksTemplate(page: Page): Promise<void> {
  await goTo(page, "Importar dados");
  await page.getByRole("tab", { name: "Tarefas e marcos" }).click();
  await page.getByRole("button", { name: "Usar modelo" }).click();
  await page.getByRole("button", { name: "Validar JSON" }).click();
  await page.getByRole("button", { name: "Importar dados" }).click();
  await page.getByRole("status").filter({ hasText: "Importação concluída." }).waitFor();
}

async function figures(page: Page, region: string): Promise<Record<string, string>> {
  const terms = page.getByRole("region", { name: region }).getByRole("term");
  const entries: [string, string][] = [];
  for (const term of await terms.all()) {
    const figure = await term.evaluate((element) => element.nextElementSibling?.textContent ?? "");
    entries.push([(await term.textContent()) ?? "", figure]);
  }
  return Object.fromEntries(entries);
}

const backupText = (page: Page) => page.getByLabel("JSON do backup");

/** Clears the restore text, whether it is shown or kept aside for its size. */
async function clearBackupText(page: Page): Promise<void> {
  const clear = page.getByRole("button", { name: "Limpar conteúdo" });
  if ((await clear.count()) > 0) await clear.click();
  else await backupText(page).fill("");
}

function workspaceWith(changes: Partial<Workspace>): Workspace {
  return { ...createEmptyWorkspace(), ...changes };
}

const SUBJECT = {
  id: "hist",
  title: "História",
  description: "",
  color: "amber" as const,
  createdAt: "2025-01-02T10:00:00.000Z",
};

describe("backups in the browser", () => {
  it("downloads a backup and restores it over later changes", async () => {
    const page = await openView("#dashboard");
    await importTasksTemplate(page);
    await goTo(page, "Dados e backups");
    expect(await figures(page, "Workspace atual")).toMatchObject({
      Disciplinas: "1",
      "Tarefas e marcos": "2",
    });
    expect(await page.getByRole("region", { name: "Backups locais" }).count()).toBe(0);
    expect(await page.getByRole("region", { name: "Arquivos neste computador" }).count()).toBe(0);

    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Baixar backup completo" }).click(),
    ]);
    expect(download.suggestedFilename()).toMatch(
      /^ivra-backup-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json$/,
    );
    await page.getByText("Arquivo de backup gerado.").waitFor();
    const backupPath = files.write(
      download.suggestedFilename(),
      readFileSync((await download.path())!),
    );

    await importTasksTemplate(page);
    await goTo(page, "Dados e backups");
    expect(await figures(page, "Workspace atual")).toMatchObject({ "Tarefas e marcos": "4" });
    const changed = (await storedDocument(page))!;

    await page.getByLabel("Arquivo de backup").setInputFiles(backupPath);
    await page.getByText(`Arquivo selecionado: ${download.suggestedFilename()}`).waitFor();
    await page.getByRole("button", { name: "Validar backup" }).click();
    expect(await figures(page, "Prévia da restauração")).toMatchObject({ "Tarefas e marcos": "2" });
    // The focus stays on the button: a screen reader is told that the preview is there.
    const spoken = page.getByRole("status").filter({ hasText: "Prévia da restauração pronta." });
    await expect.poll(() => spoken.count()).toBe(1);
    // By keyboard: the button that opened the dialog goes with the preview, and the news of
    // the restore takes its focus.
    await page.getByRole("button", { name: "Restaurar este backup" }).press("Enter");
    const dialog = page.getByRole("dialog", { name: "Substituir o workspace atual?" });
    await dialog.getByRole("button", { name: "Confirmar restauração" }).press("Enter");
    await page.getByText("Restauração concluída.").waitFor();
    expect(await dialog.count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.textContent)).toMatch(
      /^Restauração concluída\./,
    );

    const restored = await waitForStored(page, (document) => document.revision > changed.revision);
    expect(restored.revision).toBe(changed.revision + 1);
    expect((restored as unknown as Workspace).tasks).toHaveLength(2);
    expect(await figures(page, "Workspace atual")).toMatchObject({ "Tarefas e marcos": "2" });
    expect(await backupText(page).inputValue()).toBe("");
  });

  it("refuses hostile backups with the reader's message and keeps the stored workspace", async () => {
    const page = await openView("#data");
    const before = await storedText(page);
    const valid = workspaceWith({ subjects: [SUBJECT] });
    const envelope = JSON.parse(serializeBackup(valid)) as Record<string, unknown>;
    const cases: [string, string | Uint8Array, string][] = [
      ["not-json.json", "{ isto não é JSON", NOT_JSON],
      ["import-file.json", '{"version":1,"type":"tasks","tasks":[{"title":"x"}]}', BAD_WORKSPACE],
      ["sixty-mb.json", JSON.stringify({ ...envelope, padding: bigString(60) }), BAD_ENVELOPE],
      ["deep.json", deeplyNested(100_000), BAD_WORKSPACE],
      ["invalid-utf8.json", invalidUtf8('{"version":1,"note":"', '"}'), UNREADABLE_FILE],
      [
        "out-of-range.json",
        JSON.stringify(valid).replace('"revision":0', '"revision":1e400'),
        BAD_WORKSPACE,
      ],
      [
        "colliding-ids.json",
        JSON.stringify(workspaceWith({ subjects: [SUBJECT, { ...SUBJECT, title: "Outra" }] })),
        BAD_WORKSPACE,
      ],
      [
        "long-string-envelope.json",
        JSON.stringify({ ...envelope, version: 2, note: bigString(1) }),
        BAD_ENVELOPE,
      ],
    ];
    for (const [name, content, message] of cases) {
      await page.getByLabel("Arquivo de backup").setInputFiles(files.write(name, content));
      const validate = page.getByRole("button", { name: "Validar backup" });
      const alert = page.locator("#data-error");
      await expect
        .poll(async () => (await alert.count()) > 0 || (await validate.isEnabled()), {
          timeout: 60_000,
          message: name,
        })
        .toBe(true);
      if ((await alert.count()) === 0) await validate.click();
      await expect
        .poll(() => alert.textContent(), { timeout: 60_000, message: name })
        .toBe(message);
      expect(await page.getByRole("region", { name: "Prévia da restauração" }).count()).toBe(0);
      await clearBackupText(page);
    }

    // A byte-order mark and a 1 MB note are taken as they are.
    const longNote = workspaceWith({
      resources: [
        {
          id: "n1",
          type: "note",
          title: "Longa",
          content: bigString(1),
          url: "",
          subjectId: null,
          createdAt: SUBJECT.createdAt,
          updatedAt: SUBJECT.createdAt,
        },
      ],
    });
    const path = files.write("bom.json", BYTE_ORDER_MARK + serializeBackup(longNote));
    await page.getByLabel("Arquivo de backup").setInputFiles(path);
    await page.getByText("Arquivo selecionado: bom.json").waitFor();
    await page.getByRole("button", { name: "Validar backup" }).click();
    expect(await figures(page, "Prévia da restauração")).toMatchObject({ Materiais: "1" });
    expect(await storedText(page)).toBe(before);
  });
});

describe("data view look", () => {
  it.each([1280, 700])("in both themes at %i px wide, accessible", async (width) => {
    const page = await openView("#data", { width, height: 900 });
    await backupText(page).fill(serializeBackup(workspaceWith({ subjects: [SUBJECT] })));
    await page.getByRole("button", { name: "Validar backup" }).click();
    await page.getByRole("region", { name: "Prévia da restauração" }).waitFor();
    for (const theme of ["light", "dark"]) {
      if (theme === "dark") {
        await switchToDarkTheme(page);
      }
      await expectAccessible(page);
      // A full-page capture of a scrolled page shifts the fixed frame.
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({
        path: join(SCREENSHOTS, `data-${theme}-${width}.png`),
        fullPage: true,
      });
    }
    await page.getByRole("button", { name: "Restaurar este backup" }).click();
    await page.getByRole("dialog").waitFor();
    await expectAccessible(page);
    await page.screenshot({ path: join(SCREENSHOTS, `data-confirm-dark-${width}.png`) });
  });
});
