import { ModalDialog } from "../../shell/ModalDialog";

interface RestoreConfirmationProps {
  desktop: boolean;
  storageWarning: boolean;
  error: string;
  restoring: boolean;
  /** Any operation runs, or the timer runs: the restore cannot start. */
  blocked: boolean;
  onCancel: () => void;
  onConfirm: () => void;
}

/** The last question before the workspace is replaced. */
export function RestoreConfirmation({
  desktop,
  storageWarning,
  error,
  restoring,
  blocked,
  onCancel,
  onConfirm,
}: RestoreConfirmationProps) {
  return (
    <ModalDialog
      title="Substituir o workspace atual?"
      onClose={() => {
        if (!restoring) onCancel();
      }}
    >
      <div className="restore-confirmation">
        <p>
          Esta operação substitui disciplinas, conteúdos, tarefas, materiais, sessões e
          configurações pelos dados do backup selecionado.
        </p>
        <p>
          {desktop
            ? "O workspace atual será salvo em um backup antes da restauração."
            : "Confirme apenas se você já guardou uma cópia dos dados atuais que deseja preservar."}
        </p>
        {storageWarning && (
          <p className="restore-storage-warning">
            Há um aviso de armazenamento. A restauração só será concluída se os dados puderem ser
            gravados.
          </p>
        )}
        {error !== "" && (
          <p className="form-error" role="alert">
            {error}
          </p>
        )}
        <div className="form-actions">
          <button type="button" className="button" disabled={restoring} onClick={onCancel}>
            Cancelar
          </button>
          <button type="button" className="button primary" disabled={blocked} onClick={onConfirm}>
            {restoring ? "Restaurando…" : "Confirmar restauração"}
          </button>
        </div>
      </div>
    </ModalDialog>
  );
}
