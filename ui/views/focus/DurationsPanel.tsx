import { useState, type FormEvent } from "react";
import { SlidersHorizontal } from "lucide-react";
import { useStudy } from "../../../session";
import { DurationField } from "./DurationField";
import { useRefocusAfterAction } from "../../shell/useRefocusAfterAction";

const MIN_PHASE_MS = 1000;

function isPhaseLength(valueMs: number): boolean {
  return Number.isSafeInteger(valueMs) && valueMs >= MIN_PHASE_MS;
}

interface DurationsPanelProps {
  focusDurationMs: number;
  breakDurationMs: number;
}

/** Edits the focus and break lengths used from the next phase on. */
export function DurationsPanel({ focusDurationMs, breakDurationMs }: DurationsPanelProps) {
  const { dispatch } = useStudy();
  const [stored, setStored] = useState({ focusDurationMs, breakDurationMs });
  const [focusEntry, setFocusEntry] = useState(focusDurationMs);
  const [breakEntry, setBreakEntry] = useState(breakDurationMs);
  const [message, setMessage] = useState("");
  const [saving, setSaving] = useState(false);
  const [formRef, markPressed] = useRefocusAfterAction<HTMLFormElement>(saving);

  // A change of the stored lengths (here or in another window) replaces the entries.
  if (stored.focusDurationMs !== focusDurationMs || stored.breakDurationMs !== breakDurationMs) {
    setStored({ focusDurationMs, breakDurationMs });
    setFocusEntry(focusDurationMs);
    setBreakEntry(breakDurationMs);
  }

  async function save(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    if (!isPhaseLength(focusEntry) || !isPhaseLength(breakEntry)) {
      setMessage("Defina pelo menos 1 segundo em cada intervalo.");
      return;
    }
    setSaving(true);
    const applied = await dispatch({
      type: "settings.update",
      settings: { focusDurationMs: focusEntry, breakDurationMs: breakEntry },
    });
    setSaving(false);
    setMessage(
      applied
        ? "Durações salvas. Serão usadas no próximo intervalo."
        : "Configuração mantida apenas nesta sessão.",
    );
  }

  return (
    <section className="panel durations-panel" aria-labelledby="durations-panel-title">
      <header className="panel-header">
        <h2 className="panel-title" id="durations-panel-title">
          <SlidersHorizontal aria-hidden="true" />
          Durações
        </h2>
      </header>
      <form
        className="durations-form"
        ref={formRef}
        onSubmit={(event) => {
          markPressed(event.currentTarget.querySelector("button") ?? event.currentTarget);
          void save(event);
        }}
      >
        <p className="form-hint">As alterações valem para o próximo intervalo.</p>
        <DurationField label="Foco" valueMs={focusEntry} onChange={setFocusEntry} />
        <DurationField label="Pausa" valueMs={breakEntry} onChange={setBreakEntry} />
        <button type="submit" className="button primary" disabled={saving}>
          {saving ? "Salvando…" : "Salvar durações"}
        </button>
        <p className="form-message" role="status">
          {message}
        </p>
      </form>
    </section>
  );
}
