export { AppShell } from "./AppShell";
export { EmptyState } from "./EmptyState";
export { ModalDialog } from "./ModalDialog";
export { VIEWS, VIEW_IDS, viewFromFragment } from "./navigation";
export type { Navigate, NavigationTarget, ViewId, ViewProps } from "./navigation";
export type { TimerRuntime } from "./timerRuntime";
export { PageHeading } from "./PageHeading";
