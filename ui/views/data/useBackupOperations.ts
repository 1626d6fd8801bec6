import { useCallback, useEffect, useRef, useState } from "react";
import { readDesktopInfo, type DesktopInfo } from "../../../session";
import { operationErrorText } from "./dataTexts";

export type OperationKind = "backup" | "export" | "restore" | "read" | "folder";

/**
 * The view's exclusive operations with their outcome texts, and the desktop info they refresh.
 * Starting an operation while another runs does nothing.
 */
export function useBackupOperations(desktop: boolean) {
  const [operation, setOperation] = useState<OperationKind | null>(null);
  const [error, setError] = useState("");
  const [message, setMessage] = useState("");
  const [desktopInfo, setDesktopInfo] = useState<DesktopInfo | null>(null);
  const [infoError, setInfoError] = useState("");
  const running = useRef<OperationKind | null>(null);
  const mounted = useRef(true);

  /** Asks the host for its folders and copies; a failure shows only as the info error. */
  const refreshInfo = useCallback(
    () =>
      readDesktopInfo().then(
        (info) => {
          if (!mounted.current) return;
          setDesktopInfo(info);
          setInfoError("");
        },
        (reason: unknown) => {
          if (mounted.current) setInfoError(operationErrorText(reason));
        },
      ),
    [],
  );

  useEffect(() => {
    mounted.current = true;
    if (desktop) void refreshInfo();
    return () => {
      mounted.current = false;
    };
  }, [desktop, refreshInfo]);

  const run = useCallback(async (kind: OperationKind, body: () => Promise<void> | void) => {
    if (running.current !== null) return;
    running.current = kind;
    setOperation(kind);
    setError("");
    setMessage("");
    try {
      await body();
    } catch (reason) {
      setError(operationErrorText(reason));
    } finally {
      running.current = null;
      setOperation(null);
    }
  }, []);

  return {
    operation,
    error,
    setError,
    message,
    setMessage,
    desktopInfo,
    infoError,
    refreshInfo,
    run,
  };
}
