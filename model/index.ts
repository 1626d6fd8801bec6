export * from "./document";
export * from "./calendar";
export * from "./actions";
export * from "./timer";
export * from "./import";
export * from "./backup";
