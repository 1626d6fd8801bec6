import { FolderOpen, HardDrive } from "lucide-react";
import type { DesktopInfo } from "../../../session";

interface DataFilesPanelProps {
  info: DesktopInfo | null;
  infoError: string;
  busy: boolean;
  onOpenFolder: () => void;
}

/** Where the desktop program keeps the database and the backup copies. */
export function DataFilesPanel({ info, infoError, busy, onOpenFolder }: DataFilesPanelProps) {
  return (
    <section className="panel" aria-labelledby="data-files-title">
      <header className="panel-header">
        <h2 className="panel-title" id="data-files-title">
          <HardDrive aria-hidden="true" />
          Arquivos neste computador
        </h2>
        <div className="panel-actions">
          <button type="button" className="button small" disabled={busy} onClick={onOpenFolder}>
            <FolderOpen aria-hidden="true" />
            Abrir pasta de dados
          </button>
        </div>
      </header>
      <div className="panel-body data-panel-body">
        {info === null ? (
          // After a failed query its error (below) says why the folders are not shown.
          infoError === "" && <p className="caption">Consultando as pastas do aplicativo…</p>
        ) : (
          <dl className="data-paths">
            <div>
              <dt>Banco de dados</dt>
              <dd className="data-path">{info.databasePath}</dd>
            </div>
            <div>
              <dt>Pasta dos backups</dt>
              <dd className="data-path">{info.backupsDir}</dd>
            </div>
          </dl>
        )}
        <p className="data-note">
          O Ivra cria uma cópia diária antes da primeira alteração e preserva uma cópia antes de
          restaurar. Os últimos 30 backups automáticos são mantidos; cópias manuais e de restauração
          permanecem disponíveis. Guarde também cópias fora deste disco.
        </p>
        {infoError !== "" && (
          <p className="form-error" role="alert">
            {infoError}
          </p>
        )}
      </div>
    </section>
  );
}
