import { join } from "node:path";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { createEmptyWorkspace, type Resource, type Workspace } from "../../model";
import { expectAccessible } from "./support/axe";
import { openWorkspace } from "./support/chromium";
import { WORKSPACE_KEY, storedDocument, waitForStored } from "./support/workspacePage";
import { startBrowserSuite, SCREENSHOTS } from "./support/browserSuite";
import { switchToDarkTheme } from "./support/theme";

const DRAFTS_KEY = "orbel.resource-drafts.v1";

const suite = startBrowserSuite();

function material(id: string, extra: Partial<Resource>): Resource {
  return {
    id,
    type: "note",
    title: id,
    content: "",
    url: "",
    subjectId: null,
    createdAt: "2024-05-01T12:00:00.000Z",
    updatedAt: "2024-05-01T12:00:00.000Z",
    ...extra,
  };
}

function workspaceWith(resources: Resource[]): Workspace {
  const empty = createEmptyWorkspace();
  return {
    ...empty,
    revision: 1,
    subjects: [
      {
        id: "calc",
        title: "Cálculo",
        description: "",
        color: "forest",
        createdAt: "2024-05-01T12:00:00.000Z",
      },
    ],
    resources,
    settings: { ...empty.settings, guide: { version: 1, status: "skipped" } },
  };
}

/** Opens the resources view of a fresh profile whose stored workspace holds these materials. */
async function openResources(
  resources: Resource[],
  viewport?: { width: number; height: number },
): Promise<Page> {
  const profile = await suite.newProfile(viewport);
  const page = await openWorkspace(profile, `${suite.origin}/#resources`);
  await waitForStored(page, () => true);
  await page.evaluate(
    ([key, text]) => localStorage.setItem(key, text),
    [WORKSPACE_KEY, JSON.stringify(workspaceWith(resources))],
  );
  await page.reload();
  await page.getByRole("heading", { level: 1, name: "Notas e recursos" }).waitFor();
  return page;
}

const editor = (page: Page) => page.getByRole("region", { name: "Conteúdo do material" });
const footerStatus = (page: Page) => editor(page).getByRole("status");

async function storedContent(page: Page, id: string): Promise<string | undefined> {
  const document = (await storedDocument(page)) as unknown as Workspace | null;
  return document?.resources.find((item) => item.id === id)?.content;
}

describe("writing a note", () => {
  it("shows the pending edit, saves it, and finds it after a reload", async () => {
    const page = await openResources([
      material("aula", { title: "Aula 1", content: "Início", subjectId: "calc" }),
    ]);
    await page.getByRole("button", { name: /Aula 1/ }).click();
    const text = editor(page).getByLabel("Conteúdo da nota");
    await text.click();
    await text.press("End");
    await text.pressSequentially(" e fim", { delay: 30 });
    expect(await footerStatus(page).textContent()).toBe("Alterações pendentes");
    await footerStatus(page).filter({ hasText: "Todas as alterações salvas" }).waitFor();
    expect(await storedContent(page, "aula")).toBe("Início e fim");

    await page.reload();
    await page.getByRole("button", { name: /Aula 1/ }).click();
    expect(await editor(page).getByLabel("Conteúdo da nota").inputValue()).toBe("Início e fim");
  });

  it("keeps a keystroke made 100 ms before the page goes away for this tab only", async () => {
    const page = await openResources([material("aula", { title: "Aula 1", content: "Início" })]);
    await page.getByRole("button", { name: /Aula 1/ }).click();
    const text = editor(page).getByLabel("Conteúdo da nota");
    await text.fill("Rascunho à beira do fechamento");
    await page.waitForTimeout(100);
    await page.reload();

    // Back in the same tab: the draft is restored, selected, and saved by the autosave.
    await footerStatus(page).waitFor();
    expect(await editor(page).getByLabel("Conteúdo da nota").inputValue()).toBe(
      "Rascunho à beira do fechamento",
    );
    await footerStatus(page).filter({ hasText: "Todas as alterações salvas" }).waitFor();
    expect(await storedContent(page, "aula")).toBe("Rascunho à beira do fechamento");
  });

  it("does not carry one tab's drafts into another tab", async () => {
    const page = await openResources([material("aula", { title: "Aula 1", content: "Início" })]);
    await page.getByRole("button", { name: /Aula 1/ }).click();
    await page.getByRole("button", { name: "Prévia" }).click();
    await page.evaluate(
      ([key, text]) => sessionStorage.setItem(key, text),
      [
        DRAFTS_KEY,
        JSON.stringify({
          aula: {
            id: "aula",
            generation: 1,
            status: "pending",
            value: {
              title: "Aula 1",
              type: "note",
              content: "só nesta aba",
              url: "",
              subjectId: null,
            },
          },
        }),
      ],
    );
    const other = await openWorkspace(page.context(), `${suite.origin}/#resources`);
    expect(await other.getByText("Selecione um material").isVisible()).toBe(true);
    const otherDrafts = await other.evaluate((key) => sessionStorage.getItem(key), DRAFTS_KEY);
    expect(JSON.parse(otherDrafts ?? "{}")).toEqual({});
  });
});

const HOSTILE = [
  "# Corpus hostil",
  "",
  "<script>alert('script')</script>",
  "",
  '<img src="x" onerror="alert(\'img\')"> texto <b onclick="alert(\'b\')">negrito</b>',
  "",
  '<svg onload="alert(\'svg\')"><circle r="5"/></svg>',
  "",
  '<iframe src="https://example.org/"></iframe><object data="x.swf"></object>',
  "",
  "<style>body { display: none }</style>",
  "",
  "[javascript](javascript:alert('js')) [JS maiúsculo](JAVASCRIPT:alert(1)) [vb](vbscript:msgbox(1))",
  "",
  "[data](data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==) [âncora](#fim)",
  "",
  "![imagem data](data:image/svg+xml;base64,PHN2ZyBvbmxvYWQ9YWxlcnQoMSk+PC9zdmc+)",
  "",
  "<a href=\"javascript:alert('a')\">link em HTML</a> <details open><summary>x</summary></details>",
  "",
  "[ref]: javascript:alert('ref')",
  "",
  "Uma [referência][ref] e <https://exemplo.org/autolink>.",
].join("\n");

const NESTED_QUOTES = ">".repeat(10_000) + " fundo";
const NESTED_LISTS = "- ".repeat(10_000) + "item";
const NESTED_MIXED = Array.from(
  { length: 2000 },
  (_, level) => "> ".repeat(level % 50) + "- x",
).join("\n");
const LARGE_NOTE = (
  "## Seção\n\nTexto com **negrito**, `código`, [link](https://exemplo.org) e <b>tag</b>.\n\n" +
  "| a | b |\n|---|---|\n| 1 | 2 |\n\n- item\n- [ ] tarefa\n\n"
)
  .repeat(50_000)
  .slice(0, 5 * 1024 * 1024);

describe("hostile Markdown", () => {
  it("renders every note of the corpus as text or safe elements", async () => {
    const notes = [
      material("hostil", {
        title: "Hostil",
        content: HOSTILE,
        updatedAt: "2024-05-06T12:00:00.000Z",
      }),
      material("aspas", {
        title: "Aspas",
        content: NESTED_QUOTES,
        updatedAt: "2024-05-05T12:00:00.000Z",
      }),
      material("listas", {
        title: "Listas",
        content: NESTED_LISTS,
        updatedAt: "2024-05-04T12:00:00.000Z",
      }),
      material("misto", {
        title: "Misto",
        content: NESTED_MIXED,
        updatedAt: "2024-05-03T12:00:00.000Z",
      }),
      // Typed in below: a 5 MB note is past what the browser's storage takes.
      material("grande", {
        title: "Grande",
        content: "",
        updatedAt: "2024-05-02T12:00:00.000Z",
      }),
    ];
    const page = await openResources(notes);
    const dialogs: string[] = [];
    const requests: string[] = [];
    page.on("dialog", (dialog) => {
      dialogs.push(dialog.message());
      void dialog.dismiss();
    });
    page.on("request", (request) => requests.push(request.url()));
    page.on("popup", (popup) => requests.push(`popup ${popup.url()}`));

    for (const note of notes) {
      await page.getByRole("button", { name: new RegExp(`^${note.title}`) }).click();
      if (note.id === "grande") {
        await editor(page)
          .getByLabel("Conteúdo da nota")
          .evaluate((area: HTMLTextAreaElement, text) => {
            const setter = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value")!;
            setter.set!.call(area, text);
            area.dispatchEvent(new Event("input", { bubbles: true }));
          }, LARGE_NOTE);
      }
      // Generous limits: a machine under load takes long over the 5 MB note, a piece at a time.
      await page.getByRole("button", { name: "Prévia" }).click({ timeout: 120_000 });
      // The 5 MB note renders a piece per task: the first pieces must show and the page must
      // keep answering (the switch back to editing below) long before the last one.
      await editor(page)
        .locator(note.id === "grande" ? ".note-body h2" : '.note-body[aria-busy="false"]')
        .first()
        .waitFor({ timeout: 300_000 });
      const found = await editor(page).evaluate((root) => {
        const body = root.querySelector(".note-body")!;
        const elements = [...body.querySelectorAll("*")];
        return {
          foreign: elements
            .filter((el) =>
              /^(script|svg|iframe|object|embed|style|details|b|circle)$/i.test(el.tagName),
            )
            .map((el) => el.tagName),
          handlers: elements.flatMap((el) =>
            [...el.attributes].filter((a) => a.name.startsWith("on")).map((a) => a.name),
          ),
          hrefs: [...body.querySelectorAll("a")].map((a) => a.getAttribute("href")),
          images: [...body.querySelectorAll("img")].map((img) => img.getAttribute("src")),
          text: body.textContent ?? "",
        };
      });
      expect(found.foreign).toEqual([]);
      expect(found.handlers).toEqual([]);
      expect(
        found.hrefs.every(
          (href) => href === "" || href!.startsWith("#") || /^https?:\/\//.test(href!),
        ),
      ).toBe(true);
      expect(found.images.every((src) => src === null || /^https?:\/\//.test(src))).toBe(true);
      if (note.id === "hostil") {
        expect(found.text).toContain("<script>alert('script')</script>");
        expect(found.text).toContain("<svg onload=\"alert('svg')\">");
        expect(found.hrefs).toEqual(["", "", "", "", "#fim", "", "https://exemplo.org/autolink"]);
        // Following the emptied links opens nothing and runs nothing.
        for (const name of ["javascript", "data", "referência"]) {
          await editor(page).getByRole("link", { name, exact: true }).click();
        }
      }
      await page.getByRole("button", { name: "Editar" }).click({ timeout: 120_000 });
    }
    await page.waitForTimeout(500);
    expect(dialogs).toEqual([]);
    expect(requests).toEqual([]);
  }, 600_000);
});

describe("look", () => {
  const sample = [
    material("limites", {
      title: "Limites e continuidade",
      subjectId: "calc",
      updatedAt: "2024-05-09T12:00:00.000Z",
      content:
        "# Limites\n\nUm **limite** descreve o valor de que uma função se aproxima.\n\n> Estudar um pouco todos os dias.\n\n- Definição épsilon-delta\n- Limites laterais\n\n| Função | Limite |\n|---|---|\n| 1/x | 0 |\n\n`lim x→0 sen(x)/x = 1`",
    }),
    material("mdn", {
      type: "link",
      title: "MDN Web Docs",
      url: "https://developer.mozilla.org/",
      content: "Referência de HTML, CSS e JavaScript.",
      updatedAt: "2024-05-08T12:00:00.000Z",
    }),
    material("vazia", {
      title: "Só marcas",
      content: "####",
      updatedAt: "2024-05-07T12:00:00.000Z",
    }),
  ];

  it.each([1280, 700])(
    "keeps screenshots of both themes at %i px and passes axe-core",
    async (width) => {
      const page = await openResources(sample, { width, height: 900 });
      for (const theme of ["light", "dark"]) {
        if (theme === "dark") {
          await switchToDarkTheme(page);
        }
        if (width <= 760) {
          await page.screenshot({
            path: join(SCREENSHOTS, `resources-${theme}-${width}-list.png`),
            fullPage: true,
          });
          await expectAccessible(page);
        }
        await page.getByRole("button", { name: /^Limites e continuidade/ }).click();
        await page.getByRole("button", { name: "Prévia" }).click();
        await page.screenshot({
          path: join(SCREENSHOTS, `resources-${theme}-${width}-preview.png`),
          fullPage: true,
        });
        await expectAccessible(page);
        await page.getByRole("button", { name: "Editar" }).click();
        if (width <= 760) await page.getByRole("button", { name: "Materiais" }).click();
        await page.getByRole("button", { name: /^MDN Web Docs/ }).click();
        await page.screenshot({
          path: join(SCREENSHOTS, `resources-${theme}-${width}-link.png`),
          fullPage: true,
        });
        await page.getByRole("button", { name: "Adicionar link" }).click();
        await page.getByRole("dialog").waitFor();
        await page.screenshot({
          path: join(SCREENSHOTS, `resources-${theme}-${width}-dialog.png`),
        });
        await expectAccessible(page);
        await page.getByRole("button", { name: "Cancelar" }).click();
        if (width <= 760) await page.getByRole("button", { name: "Materiais" }).click();
      }
    },
  );

  it("moves the focus with the pane shown on a narrow screen", async () => {
    const page = await openResources(sample, { width: 375, height: 800 });
    const focused = () => page.evaluate(() => document.activeElement?.textContent ?? "");
    await page.getByRole("button", { name: /^MDN Web Docs/ }).focus();
    await page.keyboard.press("Enter");
    await expect.poll(focused).toBe("Materiais");
    await page.keyboard.press("Enter");
    await expect.poll(focused).toMatch(/^MDN Web Docs/);
  });
});
