import js from "@eslint/js";
import tseslint from "typescript-eslint";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";

export default tseslint.config(
  { ignores: ["dist", "build", "node_modules", "host"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_" }],
    },
  },
  {
    // The domain model stays pure: no React, no storage, no host bridge.
    files: ["model/**/*.ts"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            { group: ["react", "react-dom", "react/*"], message: "model/ does not use React." },
            {
              group: ["**/session/**", "**/ui/**"],
              message: "model/ does not depend on the session or the UI.",
            },
          ],
        },
      ],
    },
  },
  {
    // The session runs below the UI: it never imports from it.
    files: ["session/**/*.{ts,tsx}"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            { group: ["**/ui/**", "**/ui"], message: "session/ does not depend on the UI." },
          ],
        },
      ],
    },
  },
  {
    // The UI reaches the session only through its public face, session/index.ts; benchmark
    // harnesses may use the session's benchmark pieces.
    files: ["ui/**/*.{ts,tsx}"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              group: ["**/session/*", "!**/session/bench", "!**/session/bench/*"],
              message: "The UI imports the session only from session/index.ts.",
            },
          ],
        },
      ],
    },
  },
);
