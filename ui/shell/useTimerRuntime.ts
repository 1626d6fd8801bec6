import { useEffect, useMemo, useRef, useState } from "react";
import {
  pageLocks,
  DesktopCloseGuard,
  TimerDriver,
  type DispatchTimerAction,
  type DrivenTimer,
  type TimerDriverState,
  type WindowCloseService,
} from "../../session";
import type { TimerRuntime } from "./timerRuntime";

interface TimerRuntimeInputs {
  hydrated: boolean;
  timer: DrivenTimer;
  dispatch: DispatchTimerAction;
  /** The desktop window's close service; null in a browser. */
  windowService: WindowCloseService | null;
}

const IDLE_STATE: TimerDriverState = { isOwner: false, busy: false, message: null };

/**
 * Builds this page's timer runtime once the workspace is hydrated and keeps it for the life of
 * the page: ownership attempts, the checkpoint loop, pause on leaving the page, the close guard.
 */
export function useTimerRuntime({
  hydrated,
  timer,
  dispatch,
  windowService,
}: TimerRuntimeInputs): TimerRuntime {
  const [state, setState] = useState<TimerDriverState>(IDLE_STATE);
  const [ownerId, setOwnerId] = useState<string | null>(null);
  const driverRef = useRef<TimerDriver | null>(null);
  const timerRef = useRef(timer);
  const dispatchRef = useRef(dispatch);

  useEffect(() => {
    timerRef.current = timer;
    dispatchRef.current = dispatch;
    driverRef.current?.syncLoop();
  }, [timer, dispatch, state.isOwner]);

  // The owner identifier is made once, at the first hydration, and kept for the page's life.
  if (hydrated && ownerId === null) setOwnerId(crypto.randomUUID());

  useEffect(() => {
    if (ownerId === null) return;
    const readTimer = () => timerRef.current;
    const driver = new TimerDriver({
      ownerId,
      dispatch: (action) => dispatchRef.current(action),
      readTimer,
      locks: pageLocks(),
      onChange: setState,
    });
    driverRef.current = driver;
    const guard = windowService ? new DesktopCloseGuard(driver, readTimer, windowService) : null;
    const onVisibilityChange = () => {
      if (document.visibilityState === "hidden") void driver.pageHidden();
    };
    const onPageHide = () => void driver.pageHide();
    document.addEventListener("visibilitychange", onVisibilityChange);
    window.addEventListener("pagehide", onPageHide);
    driver.startOwnershipAttempts();
    void guard?.install();
    return () => {
      document.removeEventListener("visibilitychange", onVisibilityChange);
      window.removeEventListener("pagehide", onPageHide);
      guard?.release();
      driver.dispose();
      driverRef.current = null;
      setState(IDLE_STATE);
    };
  }, [ownerId, windowService]);

  return useMemo(
    () => ({
      ...state,
      start: async (subjectId: string | null) => driverRef.current?.start(subjectId),
      pause: async () => driverRef.current?.pause(),
      end: async () => driverRef.current?.end(),
    }),
    [state],
  );
}
