import type { Plugin } from "vite";

/**
 * Adds a module preload of the page's main chunk (and the chunks it imports) to the built page,
 * so that it loads and compiles while the small entry chunk runs, rather than after the entry
 * asks for it. `source` is the module the entry imports on demand, relative to the project.
 */
export function preloadPageChunk(source: string): Plugin {
  return {
    name: "ivra-preload-page-chunk",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler(_html, context) {
        const chunks = Object.values(context.bundle ?? {}).flatMap((output) =>
          output.type === "chunk" ? [output] : [],
        );
        const page = chunks.find((chunk) => chunk.facadeModuleId?.endsWith(`/${source}`));
        if (!page) throw new Error(`${source} não virou um bloco próprio da página`);
        const entries = new Set(
          chunks.filter((chunk) => chunk.isEntry).map((chunk) => chunk.fileName),
        );
        const files = [...page.imports.filter((file) => !entries.has(file)), page.fileName];
        return files.map((file) => ({
          tag: "link",
          attrs: { rel: "modulepreload", crossorigin: true, href: `/${file}` },
          injectTo: "head" as const,
        }));
      },
    },
  };
}
