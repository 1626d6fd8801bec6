export * from "./document";
export * from "./calendar";
