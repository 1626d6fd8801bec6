/** Texts and value formats of the data and backups view. */

export const FILE_READ_FAILED =
  "Não foi possível ler o arquivo. Selecione-o novamente ou cole o JSON do backup.";

export const RESTORE_NOT_STORED =
  "Não foi possível gravar a restauração. Os dados atuais foram preservados; confira o aviso de armazenamento.";

export const RESTORE_DONE =
  "Restauração concluída. Seus dados foram gravados; o cronômetro permanece parado até você retomar.";

export const EXPORT_DONE = "Arquivo de backup gerado. Guarde-o em uma pasta de sua preferência.";

export const TIMER_RUNNING = "Pause ou encerre o estudo em andamento antes de restaurar.";

/** A failure as the learner reads it: its message, the host's plain text, or a general line. */
export function operationErrorText(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === "string") return reason;
  return "Não foi possível concluir a operação. Tente novamente.";
}

const kilobytes = new Intl.NumberFormat("pt-BR", { maximumFractionDigits: 1 });

/** 1000 gives "1000 bytes", 1536 gives "1,5 KB". */
export function formatBackupSize(bytes: number): string {
  return bytes < 1024 ? `${bytes} bytes` : `${kilobytes.format(bytes / 1024)} KB`;
}

const shortDateTime = new Intl.DateTimeFormat("pt-BR", {
  dateStyle: "short",
  timeStyle: "short",
  timeZone: "America/Sao_Paulo",
});

/** A backup's creation time in São Paulo; a text that is no date is shown as received. */
export function formatBackupTime(createdAt: string): string {
  const time = new Date(createdAt);
  return Number.isNaN(time.getTime()) ? createdAt : shortDateTime.format(time);
}

/** ivra-backup-2025-03-14T13-05-09-123Z.json for a download made at that UTC moment. */
export function exportFileName(now: Date): string {
  return `ivra-backup-${now.toISOString().replace(/[:.]/g, "-")}.json`;
}
