import { Bell } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useStudy } from "../../../session";
import { NOTIFICATION_PERMISSION_EVENT } from "./NotificationScheduler";
import { TEST_NOTICE_BODY, TEST_NOTICE_TITLE, noticePreferences } from "./notices";
import { desktopNotificationService, type DesktopNotificationService } from "./notificationService";
import { useRefocusAfterAction } from "../../shell/useRefocusAfterAction";

type Permission = "checking" | "granted" | "not-granted" | "error";

const PERMISSION_TEXTS: Record<Permission, string> = {
  checking: "Consultando permissão…",
  granted: "Permissão concedida",
  "not-granted": "Permissão pendente",
  error: "Permissão indisponível",
};

const GENERIC_FAILURE = "Não foi possível configurar as notificações.";

/** The host rejects with a plain text; anything else carries its text as a message, or none. */
function failureMessage(failure: unknown): string {
  if (typeof failure === "string" && failure.trim() !== "") return failure;
  if (failure instanceof Error && failure.message.trim() !== "") return failure.message;
  return GENERIC_FAILURE;
}

interface NotificationSettingsPanelProps {
  /** The desktop service unless a test hands another one. */
  service?: DesktopNotificationService;
}

/** Permission, the two kinds of notice and a test notice; shown only in the desktop program. */
export function NotificationSettingsPanel({
  service = desktopNotificationService,
}: NotificationSettingsPanelProps) {
  const { data, hydrated, storageKind, dispatch } = useStudy();
  const desktop = storageKind === "desktop";
  const [permission, setPermission] = useState<Permission>("checking");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState("");
  const [info, setInfo] = useState("");
  const busyRef = useRef(false);
  const [panelRef, markPressed] = useRefocusAfterAction<HTMLDivElement>(busy);

  useEffect(() => {
    if (!desktop || !hydrated) return;
    let current = true;
    service.queryPermission().then(
      (granted) => {
        if (current) setPermission(granted ? "granted" : "not-granted");
      },
      () => {
        if (!current) return;
        setPermission("error");
        setError("Não foi possível consultar a permissão de notificações.");
      },
    );
    return () => {
      current = false;
    };
  }, [desktop, hydrated, service]);

  if (!desktop) return null;
  const preferences = noticePreferences(data.settings);

  async function run(operation: () => Promise<void>, onFailure?: () => void) {
    if (busyRef.current) return;
    busyRef.current = true;
    setBusy(true);
    setError("");
    setInfo("");
    try {
      await operation();
    } catch (failure) {
      onFailure?.();
      setError(failureMessage(failure));
    } finally {
      busyRef.current = false;
      setBusy(false);
    }
  }

  async function queryInto(): Promise<boolean> {
    try {
      const granted = await service.queryPermission();
      setPermission(granted ? "granted" : "not-granted");
      return granted;
    } catch (failure) {
      setPermission("error");
      throw failure;
    }
  }

  const activate = () =>
    run(
      async () => {
        await service.requestPermission();
        if (await queryInto()) {
          setInfo(
            "Notificações ativadas. O Windows pode silenciar os avisos conforme suas configurações.",
          );
          window.dispatchEvent(new Event(NOTIFICATION_PERMISSION_EVENT));
        } else {
          setInfo(
            "A permissão não foi concedida. Confira as notificações do Ivra nas configurações do Windows.",
          );
        }
      },
      () => setPermission("error"),
    );

  const sendTest = () =>
    run(async () => {
      if (!(await queryInto())) {
        setError("Ative as notificações antes de enviar um teste.");
        return;
      }
      await service.notify(TEST_NOTICE_TITLE, TEST_NOTICE_BODY);
      setInfo(
        "Notificação enviada ao Windows. Se ela não aparecer, confira as configurações de notificações e Não incomodar.",
      );
    });

  const choose = (kind: "intervals" | "tasks", on: boolean) =>
    run(async () => {
      const notifications = {
        intervals: preferences.interval,
        tasks: preferences.tasks,
        [kind]: on,
      };
      if (!(await dispatch({ type: "settings.update", settings: { notifications } }))) {
        setError("Não foi possível salvar essa preferência.");
      }
    });

  const controlsOff = !hydrated || busy;
  return (
    <section className="panel notification-panel" aria-label="Configurações de notificações">
      <header className="panel-header">
        <h2 className="panel-title">Notificações</h2>
        <span className={`notification-permission permission-${permission}`}>
          {PERMISSION_TEXTS[permission]}
        </span>
      </header>
      <div className="panel-body notification-body" ref={panelRef}>
        <p className="notification-intro">
          Receba avisos ao concluir intervalos e um resumo diário das tarefas de hoje ou atrasadas.
          Funcionam enquanto o Ivra estiver aberto. O Windows pode silenciar os avisos pelo modo Não
          incomodar.
        </p>
        <div className="notification-choices">
          <label className="notification-choice">
            <input
              type="checkbox"
              checked={preferences.interval}
              disabled={controlsOff}
              onChange={(event) => {
                markPressed(event.currentTarget);
                void choose("intervals", event.target.checked);
              }}
            />
            <span>
              <span className="notification-choice-label">Fim de foco e pausa</span>
              <span className="notification-choice-hint">
                Um aviso ao atingir a duração de cada intervalo.
              </span>
            </span>
          </label>
          <label className="notification-choice">
            <input
              type="checkbox"
              checked={preferences.tasks}
              disabled={controlsOff}
              onChange={(event) => {
                markPressed(event.currentTarget);
                void choose("tasks", event.target.checked);
              }}
            />
            <span>
              <span className="notification-choice-label">Tarefas de hoje e atrasadas</span>
              <span className="notification-choice-hint">
                Um resumo por dia, incluindo tarefas e marcos pendentes.
              </span>
            </span>
          </label>
        </div>
        <div className="notification-actions">
          <button
            type="button"
            className="button primary"
            disabled={controlsOff}
            onClick={(event) => {
              markPressed(event.currentTarget);
              void activate();
            }}
          >
            <Bell aria-hidden="true" />
            {busy ? "Aguarde…" : "Ativar notificações"}
          </button>
          <button
            type="button"
            className="button"
            disabled={controlsOff || permission !== "granted"}
            onClick={(event) => {
              markPressed(event.currentTarget);
              void sendTest();
            }}
          >
            Enviar teste
          </button>
        </div>
        {error !== "" && (
          <p className="form-error" role="alert">
            {error}
          </p>
        )}
        {info !== "" && (
          <p className="notification-info" role="status">
            {info}
          </p>
        )}
      </div>
    </section>
  );
}
