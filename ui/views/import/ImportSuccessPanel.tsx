import { ArrowRight, CircleCheck } from "lucide-react";
import type { ImportType } from "../../../model";
import type { Navigate } from "../../shell/navigation";
import { useFocusWhenLost } from "../../shell/useFocusWhenLost";
import { importKind } from "./importKinds";

interface ImportSuccessPanelProps {
  kind: ImportType;
  items: number;
  storageError: boolean;
  navigate: Navigate;
}

/** The result of the last import, leading to the view that shows what it added. */
export function ImportSuccessPanel({
  kind,
  items,
  storageError,
  navigate,
}: ImportSuccessPanelProps) {
  const { openLabel, view } = importKind(kind);
  const statusRef = useFocusWhenLost<HTMLParagraphElement>(items);
  return (
    <section className="panel import-success">
      <div className="panel-body import-success-body">
        <CircleCheck aria-hidden="true" className="import-success-icon" />
        <div className="import-success-text">
          <p role="status" tabIndex={-1} ref={statusRef}>
            Importação concluída. {items} itens adicionados.
          </p>
          {storageError && (
            <p className="import-storage-note">
              Confira o aviso de armazenamento: as alterações podem estar disponíveis apenas nesta
              aba.
            </p>
          )}
        </div>
        <button type="button" className="button" onClick={() => navigate(view)}>
          {openLabel}
          <ArrowRight aria-hidden="true" />
        </button>
      </div>
    </section>
  );
}
