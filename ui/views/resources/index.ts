export { ResourcesView } from "./ResourcesView";
