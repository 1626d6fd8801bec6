// Page-side functions are sent as their source text; the compiler that runs
// this benchmark may wrap named functions in a helper that the page lacks.
export const NAME_HELPER = "globalThis.__name = (target) => target;\n";
