import { useCallback, useEffect, useRef, useState } from "react";
import type { GuideState } from "../../../model";
import { useStudy } from "../../../session";
import { ModalDialog } from "../../shell/ModalDialog";
import { GUIDE_STEPS } from "./guideSteps";

/** Page event that opens the guide at its first step (the data view's "Rever guia"). */
export const OPEN_GUIDE_EVENT = "ivra:open-guide";

type GuideOutcome = GuideState["status"];

/**
 * The three-step walk-through for a new learner. It opens by itself once, for a workspace that
 * never recorded how the guide was left, and again on OPEN_GUIDE_EVENT; leaving it stores the
 * outcome in the workspace's settings.
 */
export function FirstStepsGuide() {
  const { data, hydrated, dispatch } = useStudy();
  const [open, setOpen] = useState(false);
  const [step, setStep] = useState(0);
  const [saving, setSaving] = useState(false);
  // Each opening counts, so reopening at the step already shown still moves the focus.
  const [openings, setOpenings] = useState(0);
  const [openingDecided, setOpeningDecided] = useState(false);
  const savingRef = useRef(false);
  const headingRef = useRef<HTMLHeadingElement>(null);

  const openAtStart = useCallback(() => {
    setStep(0);
    setOpen(true);
    setOpenings((count) => count + 1);
  }, []);

  // Decided once, at the first hydrated render: later changes of the settings never open it.
  if (hydrated && !openingDecided) {
    setOpeningDecided(true);
    if (data.settings.guide === undefined) openAtStart();
  }

  useEffect(() => {
    if (!hydrated) return;
    const onOpen = () => {
      if (!savingRef.current) openAtStart();
    };
    window.addEventListener(OPEN_GUIDE_EVENT, onOpen);
    return () => window.removeEventListener(OPEN_GUIDE_EVENT, onOpen);
  }, [hydrated, openAtStart]);

  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => headingRef.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [open, step, openings]);

  async function leave(status: GuideOutcome) {
    if (savingRef.current) return;
    savingRef.current = true;
    setSaving(true);
    try {
      // A refused save is shown by the shell's banner; the guide closes all the same.
      await dispatch({ type: "settings.update", settings: { guide: { version: 1, status } } });
    } catch {
      // as above
    } finally {
      savingRef.current = false;
      setSaving(false);
      setOpen(false);
    }
  }

  if (!hydrated || !open) return null;
  const current = GUIDE_STEPS[step];
  const last = step === GUIDE_STEPS.length - 1;
  const primaryLabel = saving ? "Salvando…" : last ? "Concluir guia" : "Próximo";

  return (
    <ModalDialog title="Primeiros passos no Ivra" onClose={() => void leave("skipped")}>
      <div className="guide-step">
        <p className="guide-progress" aria-live="polite">
          Passo {step + 1} de {GUIDE_STEPS.length}
        </p>
        <h3 ref={headingRef} tabIndex={-1}>
          {current.title}
        </h3>
        <p className="guide-description">{current.description}</p>
        <p className="guide-detail">{current.detail}</p>
      </div>
      {/* Not a <footer>: inside a dialog the engines would offer it as the page's footer. */}
      <div className="guide-actions">
        <button
          type="button"
          className="button"
          disabled={saving}
          onClick={() => void leave("skipped")}
        >
          Pular guia
        </button>
        <div className="guide-moves">
          {step > 0 && (
            <button
              type="button"
              className="button"
              disabled={saving}
              onClick={() => setStep(step - 1)}
            >
              Anterior
            </button>
          )}
          <button
            type="button"
            className="button primary"
            disabled={saving}
            onClick={() => (last ? void leave("completed") : setStep(step + 1))}
          >
            {primaryLabel}
          </button>
        </div>
      </div>
    </ModalDialog>
  );
}
