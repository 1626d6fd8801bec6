import { PageHeading } from "../../shell/PageHeading";
import { NotificationSettingsPanel } from "../notifications";

/** Shows the view's heading until its content is built. */
export function DataView() {
  return (
    <div className="data-view">
      <PageHeading
        title="Dados e backups"
        description="Guarde uma cópia do workspace, transfira seus dados e restaure um backup completo."
      />
      <NotificationSettingsPanel />
    </div>
  );
}
