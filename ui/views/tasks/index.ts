export { TasksView } from "./TasksView";
