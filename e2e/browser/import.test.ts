import { readFileSync } from "node:fs";
import { join } from "node:path";
import type { Locator, Page } from "playwright-core";
import { afterAll, describe, expect, it } from "vitest";
import { expectAccessible } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import {
  BYTE_ORDER_MARK,
  bigString,
  deeplyNested,
  fileFolder,
  invalidUtf8,
} from "./support/hostileFiles";
import { storedText } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const suite = startBrowserSuite();

const files = fileFolder();

afterAll(() => files.remove());

async function openImport(viewport?: { width: number; height: number }): Promise<Page> {
  const profile = await suite.newProfile(viewport);
  const page = await openWorkspace(profile, `${suite.origin}/#import`);
  await page.getByRole("heading", { level: 1, name: "Importar dados" }).waitFor();
  return page;
}

const KIND_TABS = {
  curriculum: "Currículo",
  tasks: "Tarefas e marcos",
  resources: "Notas e recursos",
} as const;

type Kind = keyof typeof KIND_TABS;

function errorBox(page: Page) {
  return page.locator("#import-source-error");
}

/** Empties the text field, whether it shows its text or keeps a large one aside. */
async function clearText(page: Page): Promise<void> {
  const clear = page.getByRole("button", { name: "Limpar conteúdo" });
  if ((await clear.count()) > 0) await clear.click();
  else await page.getByLabel("Conteúdo JSON").fill("");
}

async function validateAndImport(page: Page): Promise<string> {
  await page.getByRole("button", { name: "Validar JSON" }).click();
  const preview = page.getByRole("region", { name: "Prévia da importação" });
  await preview.waitFor();
  // It lies under the two columns: the validation brings it into the window.
  await expect
    .poll(() =>
      preview.evaluate((element) => {
        const box = element.getBoundingClientRect();
        return box.top >= 0 && box.bottom <= window.innerHeight + 1;
      }),
    )
    .toBe(true);
  await page.getByRole("button", { name: "Importar dados" }).press("Enter");
  const status = page.getByRole("status").filter({ hasText: "Importação concluída." });
  await status.waitFor();
  // The pressed button is gone; the result took its focus.
  expect(await status.evaluate((element) => element === document.activeElement)).toBe(true);
  return (await status.textContent()) ?? "";
}

interface StoredCounts {
  subjects: number;
  nodes: number;
  tasks: number;
  resources: number;
}

async function storedCounts(page: Page): Promise<StoredCounts> {
  const document = JSON.parse((await storedText(page)) ?? "{}") as Record<string, unknown[]>;
  return {
    subjects: document.subjects.length,
    nodes: document.nodes.length,
    tasks: document.tasks.length,
    resources: document.resources.length,
  };
}

const PASTED: Record<Kind, object> = {
  curriculum: {
    version: 1,
    type: "curriculum",
    subjects: [{ title: "História", topics: [{ title: "Brasil Colônia" }] }],
  },
  tasks: { version: 1, type: "tasks", tasks: [{ title: "Resumo do capítulo 3" }] },
  resources: {
    version: 1,
    type: "resources",
    resources: [{ type: "note", title: "Fórmulas", content: "# Áreas" }],
  },
};

/** Drags a file with the text onto the target and drops it there, as a file manager does. */
async function dropFile(page: Page, target: Locator, name: string, text: string) {
  const transfer = await page.evaluateHandle(
    ([name, text]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], name, { type: "application/json" }));
      return transfer;
    },
    [name, text] as const,
  );
  for (const type of ["dragenter", "dragover", "drop"]) {
    await target.dispatchEvent(type, { dataTransfer: transfer });
  }
}

describe("import in the browser", () => {
  it("imports each kind from a chosen file and from pasted text", async () => {
    const page = await openImport();
    for (const kind of Object.keys(KIND_TABS) as Kind[]) {
      await page.getByRole("tab", { name: KIND_TABS[kind] }).click();
      const template = (await page.getByRole("region", { name: "Modelo JSON" }).textContent())!;
      // The chosen file starts with a byte-order mark, which must not matter.
      const path = files.write(`${kind}.json`, BYTE_ORDER_MARK + template);
      if (kind === "tasks") {
        // The pointer's way: the style's button opens the browser's chooser.
        const chooser = page.waitForEvent("filechooser");
        await page.getByText("Escolher arquivo").click();
        await (await chooser).setFiles(path);
      } else {
        await page.getByLabel("Arquivo JSON").setInputFiles(path);
      }
      await expect.poll(() => page.getByLabel("Conteúdo JSON").inputValue()).toBe(template);
      expect(await validateAndImport(page)).toMatch(
        /^Importação concluída\. \d+ itens adicionados\.$/,
      );

      await page.getByLabel("Conteúdo JSON").fill(JSON.stringify(PASTED[kind]));
      expect(await validateAndImport(page)).toBe(
        `Importação concluída. ${kind === "curriculum" ? 2 : 1} itens adicionados.`,
      );
    }
    // Templates: 1 subject, 1 topic, 2 subtopics; 2 tasks; 2 resources plus "Programação".
    expect(await storedCounts(page)).toEqual({ subjects: 3, nodes: 4, tasks: 3, resources: 3 });

    await page.getByRole("button", { name: "Abrir notas e recursos" }).click();
    await page.getByRole("heading", { level: 1, name: "Notas e recursos" }).waitFor();
  });

  it("takes a file dropped on the source panel, and no drop elsewhere opens the file", async () => {
    const page = await openImport();
    await page.getByRole("tab", { name: KIND_TABS.tasks }).click();
    const text = JSON.stringify(PASTED.tasks);
    await dropFile(page, page.getByLabel("Conteúdo JSON"), "tarefas.json", BYTE_ORDER_MARK + text);
    await expect.poll(() => page.getByLabel("Conteúdo JSON").inputValue()).toBe(text);
    expect(await validateAndImport(page)).toBe("Importação concluída. 1 itens adicionados.");

    const openedElsewhere = await page.evaluate(() => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(["{}"], "fora.json"));
      const drop = new DragEvent("drop", {
        bubbles: true,
        cancelable: true,
        dataTransfer: transfer,
      });
      return document.querySelector("h1")!.dispatchEvent(drop);
    });
    expect(openedElsewhere).toBe(false);
  });

  it("downloads each template and imports the downloaded file", async () => {
    const page = await openImport();
    for (const kind of Object.keys(KIND_TABS) as Kind[]) {
      await page.getByRole("tab", { name: KIND_TABS[kind] }).click();
      const [download] = await Promise.all([
        page.waitForEvent("download"),
        page.getByRole("button", { name: "Baixar modelo" }).click(),
      ]);
      expect(download.suggestedFilename()).toBe(`ivra-${kind}-modelo.json`);
      const path = files.write(`downloaded-${kind}.json`, readFileSync((await download.path())!));
      await page.getByLabel("Arquivo JSON").setInputFiles(path);
      await expect.poll(() => page.getByLabel("Conteúdo JSON").inputValue()).not.toBe("");
      await validateAndImport(page);
    }
    expect(await storedCounts(page)).toEqual({ subjects: 2, nodes: 3, tasks: 2, resources: 2 });
  });

  it("refuses hostile files with their message and leaves the stored workspace alone", async () => {
    const page = await openImport();
    await page.getByRole("tab", { name: "Tarefas e marcos" }).click();
    const before = await storedText(page);
    const tasksWith = (task: string) => `{"version":1,"type":"tasks","tasks":[${task}]}`;
    const cases: [string, string | Uint8Array, string][] = [
      [
        "not-json.json",
        "isto não é JSON",
        "JSON: Não foi possível ler o conteúdo. Confira as aspas, vírgulas e chaves.",
      ],
      [
        "wrong-kind.json",
        JSON.stringify(PASTED.curriculum),
        'type: O campo type deve ser "tasks" nesta aba.',
      ],
      [
        "sixty-mb.json",
        tasksWith(`{"title":"Grande","description":"${bigString(60)}"}`),
        "tasks.0.description: Use no máximo 4000 caracteres.",
      ],
      [
        "deep.json",
        tasksWith(`{"title":"Fundo","tags":${deeplyNested(100_000)}}`),
        "tasks.0.tags.0: Valor ausente ou tipo incorreto.",
      ],
      [
        "invalid-utf8.json",
        invalidUtf8(tasksWith('{"title":"'), '"}'),
        "Arquivo JSON: não foi possível ler este arquivo. Tente selecioná-lo novamente ou cole seu conteúdo abaixo.",
      ],
      [
        "out-of-range.json",
        '{"version":1e400,"type":"tasks","tasks":[{"title":"x"}]}',
        "version: Use version: 1.",
      ],
      [
        "colliding-id.json",
        tasksWith('{"id":"t1","title":"Repetida"}'),
        "tasks.0: Campos não reconhecidos: id.",
      ],
      [
        "long-title.json",
        tasksWith(`{"title":"${bigString(1)}"}`),
        "tasks.0.title: Use no máximo 180 caracteres.",
      ],
    ];
    for (const [name, content, message] of cases) {
      await page.getByLabel("Arquivo JSON").setInputFiles(files.write(name, content));
      const validate = page.getByRole("button", { name: "Validar JSON" });
      // A file that cannot be read shows its message at once; the others once validated.
      await expect
        .poll(async () => (await errorBox(page).count()) > 0 || (await validate.isEnabled()), {
          timeout: 60_000,
        })
        .toBe(true);
      if ((await errorBox(page).count()) === 0) await validate.click();
      await expect
        .poll(() => errorBox(page).textContent(), { timeout: 60_000, message: name })
        .toBe(message);
      expect(await page.getByRole("region", { name: "Prévia da importação" }).count()).toBe(0);
      // The page still answers: another tab opens and comes back.
      await page.getByRole("tab", { name: "Currículo" }).click();
      await page.getByRole("tab", { name: "Tarefas e marcos" }).click();
      expect(await errorBox(page).count()).toBe(0);
      await clearText(page);
    }
    expect(await storedText(page)).toBe(before);
  });
});

describe("import view look", () => {
  it.each([1280, 700])("in both themes at %i px wide, accessible", async (width) => {
    const page = await openImport({ width, height: 900 });
    await page.getByRole("tab", { name: "Tarefas e marcos" }).click();
    await page.getByRole("button", { name: "Usar modelo" }).click();
    await page.getByRole("button", { name: "Validar JSON" }).click();
    await page.getByRole("region", { name: "Prévia da importação" }).waitFor();
    for (const theme of ["light", "dark"]) {
      if (theme === "dark") {
        await switchToDarkTheme(page);
      }
      await expectAccessible(page);
      await page.screenshot({
        path: join(SCREENSHOTS, `import-${theme}-${width}.png`),
        fullPage: true,
      });
    }
    await page
      .getByLabel("Conteúdo JSON")
      .fill('{"version":1,"type":"tasks","tasks":[{"title":""}]}');
    await page.getByRole("button", { name: "Validar JSON" }).click();
    await errorBox(page).waitFor();
    await expectAccessible(page);
    await page.screenshot({ path: join(SCREENSHOTS, `import-error-dark-${width}.png`) });
  });
});
