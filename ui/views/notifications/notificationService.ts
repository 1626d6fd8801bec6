import {
  notify,
  queryNotificationPermission,
  requestNotificationPermission,
} from "../../../session";
import type { NotificationService } from "./NotificationScheduler";

/** The desktop host's notification service, as the scheduler and the settings panel use it. */
export interface DesktopNotificationService extends NotificationService {
  requestPermission(): Promise<unknown>;
}

export const desktopNotificationService: DesktopNotificationService = {
  queryPermission: queryNotificationPermission,
  requestPermission: requestNotificationPermission,
  notify,
};
