import { Trash2 } from "lucide-react";
import type { WorkspaceAction } from "../../model";
import type { StorageKind } from "../../session";

export const START_FROM_ZERO_QUESTION =
  "Começar do zero? Todas as disciplinas, tarefas, materiais e sessões deste workspace serão apagados. Essa ação não pode ser desfeita.";

interface ShellFooterProps {
  storageKind: StorageKind;
  failed: boolean;
  hydrated: boolean;
  timerRunning: boolean;
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
}

function statusText(failed: boolean, storageKind: StorageKind): string {
  if (failed) return "Falha no armazenamento";
  return storageKind === "desktop"
    ? "Seus dados ficam neste computador"
    : "Seus dados ficam neste navegador";
}

export function ShellFooter({
  storageKind,
  failed,
  hydrated,
  timerRunning,
  dispatch,
}: ShellFooterProps) {
  function startFromZero() {
    if (window.confirm(START_FROM_ZERO_QUESTION)) void dispatch({ type: "workspace.clear" });
  }

  return (
    <footer className="app-footer">
      <span className="footer-status">
        <span className={failed ? "timer-dot paused" : "timer-dot running"} />
        {statusText(failed, storageKind)}
      </span>
      <button
        type="button"
        className="text-button"
        disabled={!hydrated || timerRunning}
        onClick={startFromZero}
      >
        <Trash2 aria-hidden="true" />
        Começar do zero
      </button>
    </footer>
  );
}
