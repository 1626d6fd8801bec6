export type * from "./types";
export { applyAction } from "./applyAction";
export { ActionRefusedError } from "./refusal";
export { MISSING_SUBJECT_MESSAGE } from "./checks";
export { currentInstant, randomId } from "./defaults";
export { sortBoardColumn, placeOnBoard } from "./board";
export { cleanTags } from "./taskActions";
export {
  type Progress,
  collectSubtree,
  leafProgress,
  subjectProgress,
  subtreeProgress,
} from "./progress";
