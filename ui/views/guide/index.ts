export { FirstStepsGuide, OPEN_GUIDE_EVENT } from "./FirstStepsGuide";
