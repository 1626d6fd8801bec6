import { Archive, RefreshCw } from "lucide-react";
import type { BackupInfo } from "../../../session";
import { formatBackupSize, formatBackupTime } from "./dataTexts";

interface LocalBackupsPanelProps {
  backups: readonly BackupInfo[];
  busy: boolean;
  onRefresh: () => void;
  onCheck: (name: string) => void;
}

/** The host's backup copies, in the order received, each ready to be previewed for restore. */
export function LocalBackupsPanel({ backups, busy, onRefresh, onCheck }: LocalBackupsPanelProps) {
  return (
    <section className="panel" aria-labelledby="local-backups-title">
      <header className="panel-header">
        <h2 className="panel-title" id="local-backups-title">
          <Archive aria-hidden="true" />
          Backups locais
        </h2>
        <div className="panel-actions">
          <button type="button" className="button small" disabled={busy} onClick={onRefresh}>
            <RefreshCw aria-hidden="true" />
            Atualizar lista
          </button>
        </div>
      </header>
      {backups.length === 0 ? (
        <p className="panel-body data-note">
          Nenhum backup local disponível. Use Criar backup para guardar a primeira cópia.
        </p>
      ) : (
        <ul className="backup-list">
          {backups.map((backup) => (
            <li key={backup.name} className="backup-row">
              <div className="backup-row-text">
                <span className="backup-name">{backup.name}</span>
                <span className="backup-meta">
                  {formatBackupTime(backup.createdAt)} · {formatBackupSize(backup.size)}
                </span>
              </div>
              <button
                type="button"
                className="button small"
                aria-label={`Preparar restauração de ${backup.name}`}
                disabled={busy}
                onClick={() => onCheck(backup.name)}
              >
                Conferir backup
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
