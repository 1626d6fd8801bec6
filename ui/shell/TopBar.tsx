import type { Ref } from "react";
import { Menu } from "lucide-react";
import type { StudySession, TimerState, WorkspaceAction, Settings } from "../../model";
import { HeaderTimer } from "./HeaderTimer";
import { viewLabel, type Navigate, type ViewId } from "./navigation";
import { ThemeToggle } from "./ThemeToggle";
import { useTodayLabel } from "./useTodayLabel";

interface TopBarProps {
  view: ViewId;
  navigate: Navigate;
  timer: TimerState;
  sessions: readonly StudySession[];
  theme: Settings["theme"];
  dispatch: (action: WorkspaceAction) => Promise<boolean>;
  menuOpen: boolean;
  onOpenMenu: () => void;
  openButtonRef: Ref<HTMLButtonElement>;
}

export function TopBar({
  view,
  navigate,
  timer,
  sessions,
  theme,
  dispatch,
  menuOpen,
  onOpenMenu,
  openButtonRef,
}: TopBarProps) {
  const today = useTodayLabel();
  return (
    <header className="topbar">
      <button
        ref={openButtonRef}
        type="button"
        className="icon-button menu-open"
        aria-label="Abrir menu"
        aria-expanded={menuOpen}
        onClick={onOpenMenu}
      >
        <Menu aria-hidden="true" />
      </button>
      <div className="topbar-path">
        <span className="workspace-name">Ivra</span>
        <span className="path-divider" aria-hidden="true">
          /
        </span>
        <span className="current-view">{viewLabel(view)}</span>
      </div>
      <div className="topbar-end">
        <span className="topbar-date">{today}</span>
        <HeaderTimer timer={timer} view={view} sessions={sessions} navigate={navigate} />
        <ThemeToggle theme={theme} dispatch={dispatch} />
      </div>
    </header>
  );
}
