export { CurriculumView } from "./CurriculumView";
