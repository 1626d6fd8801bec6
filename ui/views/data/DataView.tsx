import { useEffect, useRef, useState } from "react";
import { BookOpen, Database, Download, Laptop, Save } from "lucide-react";
import { readBackupText, serializeBackup } from "../../../model";
import {
  createBackup,
  offerBackupToHost,
  openDataFolder,
  readBackup,
  useStudy,
} from "../../../session";
import { PageHeading } from "../../shell/PageHeading";
import { SpokenStatus } from "../../shell/SpokenStatus";
import { downloadTextFile } from "../../shell/textFiles";
import { useFocusWhenLost } from "../../shell/useFocusWhenLost";
import { useRefocusAfterAction } from "../../shell/useRefocusAfterAction";
import { revealElement } from "../../shell/revealElement";
import { CountsGrid } from "./CountsGrid";
import { DataFilesPanel } from "./DataFilesPanel";
import { EXPORT_DONE, RESTORE_DONE, RESTORE_NOT_STORED, exportFileName } from "./dataTexts";
import { LocalBackupsPanel } from "./LocalBackupsPanel";
import { RestoreConfirmation } from "./RestoreConfirmation";
import { RestorePreview } from "./RestorePreview";
import { DATA_ERROR_ID, RestoreSourcePanel } from "./RestoreSourcePanel";
import { useBackupOperations } from "./useBackupOperations";
import { useRestoreSource } from "./useRestoreSource";
import { NotificationSettingsPanel } from "../notifications";

/** Backups, the host's copies and the restore of a whole workspace. */
export function DataView() {
  const { data, hydrated, error: storageError, storageKind, restoreWorkspace } = useStudy();
  const desktop = storageKind === "desktop";
  const ops = useBackupOperations(desktop);
  const messageRef = useFocusWhenLost<HTMLParagraphElement>(ops.message);
  const source = useRestoreSource(ops);
  const [confirming, setConfirming] = useState(false);
  const previewRef = useRef<HTMLElement>(null);
  // Set when a host copy was read, so the preview it fills is brought into view once shown.
  const scrollPending = useRef(false);

  const busy = ops.operation !== null;
  // Buttons disabled while their operation runs give the focus back, unless news took it.
  const [, markPressed] = useRefocusAfterAction(busy);
  const timerRunning = data.timer.status === "running";
  const backingUp = ops.operation === "backup" || ops.operation === "export";

  // Once a preview is shown, the desktop host is offered its text, so that a confirmed restore
  // need not send the whole document.
  const { text: previewText, preview, copyName } = source;
  useEffect(() => {
    if (desktop && preview !== null) void offerBackupToHost(previewText, preview, copyName);
  }, [desktop, preview, previewText, copyName]);

  useEffect(() => {
    if (!scrollPending.current || source.preview === null) return;
    scrollPending.current = false;
    revealElement(previewRef.current, "start");
  }, [source.preview]);

  function backUp() {
    if (desktop) {
      void ops.run("backup", async () => {
        const created = await createBackup();
        ops.setMessage(`Backup salvo: ${created.name}.`);
        await ops.refreshInfo();
      });
    } else {
      void ops.run("export", () => {
        const text = serializeBackup(data);
        downloadTextFile(text, exportFileName(new Date()));
        ops.setMessage(EXPORT_DONE);
      });
    }
  }

  function checkHostCopy(name: string) {
    void ops.run("read", async () => {
      const current = source.beginCopyRead();
      const text = await readBackup(name);
      const workspace = readBackupText(text);
      if (!current()) return;
      scrollPending.current = true;
      source.showHostCopy(name, text, workspace);
    });
  }

  function restore() {
    const workspace = source.preview;
    if (workspace === null || timerRunning) return;
    void ops.run("restore", async () => {
      if (!(await restoreWorkspace(workspace))) throw new Error(RESTORE_NOT_STORED);
      setConfirming(false);
      source.clear();
      ops.setMessage(RESTORE_DONE);
      if (desktop) await ops.refreshInfo();
    });
  }

  return (
    <div
      className="data-view"
      onClickCapture={(event) => {
        const button = (event.target as Element).closest("button");
        if (button !== null) markPressed(button);
      }}
    >
      <PageHeading
        title="Dados e backups"
        description="Guarde uma cópia do workspace, transfira seus dados e restaure um backup completo."
        actions={
          <>
            <button
              type="button"
              className="button"
              disabled={!hydrated}
              onClick={() => window.dispatchEvent(new Event("ivra:open-guide"))}
            >
              <BookOpen aria-hidden="true" />
              Rever guia
            </button>
            <button
              type="button"
              className="button primary"
              disabled={!hydrated || busy}
              onClick={backUp}
            >
              {desktop ? <Save aria-hidden="true" /> : <Download aria-hidden="true" />}
              {backingUp ? "Gerando backup…" : desktop ? "Criar backup" : "Baixar backup completo"}
            </button>
          </>
        }
      />

      <div className="data-sections">
        <section className="panel" aria-labelledby="current-workspace-title">
          <header className="panel-header">
            <h2 className="panel-title" id="current-workspace-title">
              <Database aria-hidden="true" />
              Workspace atual
            </h2>
            <span className="caption">
              {desktop ? "SQLite neste computador" : "Armazenamento deste navegador"}
            </span>
          </header>
          <div className="panel-body data-panel-body">
            <CountsGrid workspace={data} />
            <p className="data-note">
              O backup completo inclui currículo, tarefas, notas, referências, histórico de estudo,
              tema e organização do painel. Intervalos ativos são recuperados em pausa.
            </p>
          </div>
        </section>

        <NotificationSettingsPanel />

        {!desktop && (
          <section className="panel" aria-labelledby="data-migrate-title">
            <header className="panel-header">
              <h2 className="panel-title" id="data-migrate-title">
                <Laptop aria-hidden="true" />
                Levar os dados para o aplicativo instalado
              </h2>
            </header>
            <p className="panel-body data-note">
              Baixe o backup completo neste navegador. No Ivra instalado, abra Dados e backups,
              selecione esse arquivo, confira a prévia e confirme a restauração. O navegador e o
              aplicativo mantêm espaços de dados independentes.
            </p>
          </section>
        )}

        {desktop && (
          <DataFilesPanel
            info={ops.desktopInfo}
            infoError={ops.infoError}
            busy={busy}
            onOpenFolder={() => void ops.run("folder", () => openDataFolder().then(() => {}))}
          />
        )}

        {desktop && ops.desktopInfo !== null && (
          <LocalBackupsPanel
            backups={ops.desktopInfo.backups}
            busy={busy}
            onRefresh={() => void ops.run("read", ops.refreshInfo)}
            onCheck={checkHostCopy}
          />
        )}

        <RestoreSourcePanel
          text={source.text}
          chosenName={source.chosenName}
          error={ops.error}
          busy={busy}
          onFile={(file) => void source.chooseFile(file)}
          onEdit={source.edit}
          onValidate={source.validate}
        />

        <SpokenStatus text={source.preview !== null ? "Prévia da restauração pronta." : ""} />
        {source.preview !== null && (
          <RestorePreview
            ref={previewRef}
            workspace={source.preview}
            desktop={desktop}
            timerRunning={timerRunning}
            disabled={busy || !hydrated}
            onRestore={() => setConfirming(true)}
          />
        )}

        {ops.error !== "" && (
          <div id={DATA_ERROR_ID} className="data-error" role="alert">
            {ops.error}
          </div>
        )}
        {ops.message !== "" && (
          <p className="panel data-message" role="status" tabIndex={-1} ref={messageRef}>
            {ops.message}
          </p>
        )}
      </div>

      {confirming && source.preview !== null && (
        <RestoreConfirmation
          desktop={desktop}
          storageWarning={storageError !== null}
          error={ops.error}
          restoring={ops.operation === "restore"}
          blocked={busy || timerRunning}
          onCancel={() => setConfirming(false)}
          onConfirm={restore}
        />
      )}
    </div>
  );
}
