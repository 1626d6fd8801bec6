import { copyFileSync, existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import type { Plugin } from "vite";

/** What the browser-mode sidebar offers for download: a file the build really serves. */
export interface InstallerOffer {
  href: string;
  label: string;
}

/** The installers a web build can serve, in order of preference. */
export function installerCandidates(version: string): (InstallerOffer & { file: string })[] {
  const windows = `Ivra-${version}-x64-setup.exe`;
  const debian = `ivra_${version}_amd64.deb`;
  return [
    { file: windows, href: `/downloads/${windows}`, label: "Instalar no Windows" },
    { file: debian, href: `/downloads/${debian}`, label: "Instalar no Linux" },
  ];
}

/** The first installer present in `folder`, or null when there is none (or no folder). */
export function findInstaller(
  folder: string | undefined,
  version: string,
): (InstallerOffer & { file: string }) | null {
  if (!folder) return null;
  return installerCandidates(version).find((entry) => existsSync(join(folder, entry.file))) ?? null;
}

/**
 * Serves an installer with the web build. Only a build given a folder of installers
 * (IVRA_DOWNLOADS) copies one into `downloads/` and offers it; every other build, the one the
 * desktop program embeds included, offers nothing, so the link never leads to a missing file.
 */
export function installerDownload(folder: string | undefined, version: string): Plugin {
  const installer = findInstaller(folder, version);
  const offer: InstallerOffer | null = installer
    ? { href: installer.href, label: installer.label }
    : null;
  let outDir = "dist";
  return {
    name: "ivra-installer-download",
    config: () => ({ define: { __IVRA_INSTALLER__: JSON.stringify(offer) } }),
    configResolved(config) {
      outDir = config.build.outDir;
    },
    closeBundle() {
      if (!installer || !folder) return;
      const target = join(outDir, "downloads");
      mkdirSync(target, { recursive: true });
      copyFileSync(join(folder, installer.file), join(target, installer.file));
    },
  };
}
