import { forwardRef } from "react";
import type { Workspace } from "../../../model";
import { CountsGrid } from "./CountsGrid";
import { TIMER_RUNNING } from "./dataTexts";

interface RestorePreviewProps {
  workspace: Workspace;
  desktop: boolean;
  timerRunning: boolean;
  disabled: boolean;
  onRestore: () => void;
}

/** What a restore would put in place of the current workspace. */
export const RestorePreview = forwardRef<HTMLElement, RestorePreviewProps>(function RestorePreview(
  { workspace, desktop, timerRunning, disabled, onRestore },
  ref,
) {
  return (
    <section ref={ref} className="panel restore-preview" aria-labelledby="restore-preview-title">
      <header className="panel-header">
        <h2 className="panel-title" id="restore-preview-title">
          Prévia da restauração
        </h2>
      </header>
      <div className="panel-body data-panel-body">
        <CountsGrid workspace={workspace} />
        <p className="data-note">
          Todos os dados atuais serão substituídos pelos itens acima. O cronômetro do backup será
          aberto em pausa.
          {desktop
            ? " Uma cópia dos dados atuais será criada antes da substituição."
            : " Baixe um backup dos dados atuais antes de continuar."}
        </p>
        {timerRunning && (
          <p className="form-error" role="status">
            {TIMER_RUNNING}
          </p>
        )}
        <div>
          <button
            type="button"
            className="button primary"
            disabled={disabled || timerRunning}
            onClick={onRestore}
          >
            Restaurar este backup
          </button>
        </div>
      </div>
    </section>
  );
});
