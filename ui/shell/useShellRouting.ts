import { useCallback, useEffect, useState } from "react";
import {
  MAIN_CONTENT_FRAGMENT,
  viewFromFragment,
  type NavigationTarget,
  type ViewId,
} from "./navigation";

interface ShellRouting {
  view: ViewId;
  target: NavigationTarget | undefined;
  menuOpen: boolean;
  setMenuOpen: (open: boolean) => void;
  /** Shows a view and pushes its history entry. */
  navigate: (view: ViewId, target?: NavigationTarget) => void;
}

function fragmentView(): ViewId {
  return viewFromFragment(window.location.hash);
}

/**
 * The current view, mirrored in the URL fragment: history moves and fragment changes choose
 * the view; navigating pushes a history entry without going through that routing again.
 */
export function useShellRouting(onNavigate: () => void): ShellRouting {
  const [view, setView] = useState<ViewId>(fragmentView);
  const [target, setTarget] = useState<NavigationTarget | undefined>(undefined);
  const [menuOpen, setMenuOpen] = useState(false);

  useEffect(() => {
    const route = () => {
      if (window.location.hash === MAIN_CONTENT_FRAGMENT) return;
      setView(fragmentView());
      setTarget(undefined);
      setMenuOpen(false);
    };
    window.addEventListener("hashchange", route);
    window.addEventListener("popstate", route);
    // A fragment changed after the first render and before this subscription is routed now.
    route();
    return () => {
      window.removeEventListener("hashchange", route);
      window.removeEventListener("popstate", route);
    };
  }, []);

  const navigate = useCallback(
    (next: ViewId, nextTarget?: NavigationTarget) => {
      setView(next);
      setTarget(nextTarget);
      setMenuOpen(false);
      const url = new URL(window.location.href);
      url.hash = `#${next}`;
      window.history.pushState(window.history.state, "", url);
      onNavigate();
    },
    [onNavigate],
  );

  return { view, target, menuOpen, setMenuOpen, navigate };
}
