export { FocusView } from "./FocusView";
export { DurationField } from "./DurationField";
