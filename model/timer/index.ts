export { splitIntoDays, addBuckets } from "./splitIntoDays";
