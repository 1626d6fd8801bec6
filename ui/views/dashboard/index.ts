export { DashboardView } from "./DashboardView";
