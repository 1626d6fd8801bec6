import { useEffect, useRef, useState } from "react";
import type { Workspace } from "../../../model";
import type { StorageKind } from "../../../session";
import { NotificationScheduler, type NotificationService } from "./NotificationScheduler";
import { desktopNotificationService } from "./notificationService";

interface SchedulerInputs {
  data: Workspace;
  hydrated: boolean;
  storageKind: StorageKind;
  /** The desktop service unless a test hands another one. */
  service?: NotificationService;
}

function pageStorage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

/**
 * Runs the notification scheduler while the page is hydrated in the desktop host, for the life
 * of the page; gives the scheduler's error text for the shell's banner.
 */
export function useNotificationScheduler({
  data,
  hydrated,
  storageKind,
  service = desktopNotificationService,
}: SchedulerInputs): string | null {
  const [error, setError] = useState<string | null>(null);
  const [scheduler, setScheduler] = useState<NotificationScheduler | null>(null);
  const latest = useRef(data);
  useEffect(() => {
    latest.current = data;
  }, [data]);

  useEffect(() => {
    if (!hydrated || storageKind !== "desktop") return;
    const running = new NotificationScheduler({
      service,
      readWorkspace: () => latest.current,
      storage: pageStorage,
      now: () => Date.now(),
      monotonic: () => performance.now(),
      onError: setError,
    });
    running.start();
    setScheduler(running);
    return () => {
      running.stop();
      setScheduler(null);
      setError(null);
    };
  }, [hydrated, storageKind, service]);

  const { timer, tasks, settings } = data;
  const preferences = settings.notifications;
  useEffect(() => {
    scheduler?.observeTimer(timer);
  }, [scheduler, timer, preferences]);
  useEffect(() => {
    scheduler?.scan();
  }, [scheduler, tasks, preferences]);

  return error;
}
