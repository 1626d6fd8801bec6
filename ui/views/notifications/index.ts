export { NotificationSettingsPanel } from "./NotificationSettingsPanel";
export { useNotificationScheduler } from "./useNotificationScheduler";
export { NOTIFICATION_PERMISSION_EVENT } from "./NotificationScheduler";
