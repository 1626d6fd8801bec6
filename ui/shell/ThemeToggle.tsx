import { Moon, Sun } from "lucide-react";
import type { Settings, WorkspaceAction } from "../../model";

interface ThemeToggleProps {
  theme: Settings["theme"];
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
}

export function ThemeToggle({ theme, dispatch }: ThemeToggleProps) {
  const dark = theme === "dark";
  return (
    <button
      type="button"
      className="icon-button theme-toggle"
      aria-label={dark ? "Ativar tema claro" : "Ativar tema escuro"}
      onClick={() =>
        void dispatch({ type: "settings.update", settings: { theme: dark ? "light" : "dark" } })
      }
    >
      {dark ? <Sun aria-hidden="true" /> : <Moon aria-hidden="true" />}
    </button>
  );
}
