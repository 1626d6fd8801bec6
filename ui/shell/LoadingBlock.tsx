import type { StorageKind } from "../../session";

export function LoadingBlock({ storageKind }: { storageKind: StorageKind }) {
  return (
    <div className="loading-block" role="status">
      <span className="eyebrow">IVRA</span>
      <h2>Carregando dados</h2>
      <p>
        {storageKind === "desktop"
          ? "Lendo o banco local."
          : "Lendo o armazenamento deste navegador."}
      </p>
      <span className="loading-line" aria-hidden="true" />
    </div>
  );
}
