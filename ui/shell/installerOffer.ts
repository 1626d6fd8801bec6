/** The installer this web build serves, if any: the build decides (see scripts/installerDownload.ts). */
export interface InstallerOffer {
  href: string;
  label: string;
}

declare const __IVRA_INSTALLER__: InstallerOffer | null | undefined;

export const INSTALLER_OFFER: InstallerOffer | null =
  typeof __IVRA_INSTALLER__ === "undefined" ? null : __IVRA_INSTALLER__;
