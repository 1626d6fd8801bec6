export { DataView } from "./DataView";
