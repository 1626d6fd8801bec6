import { useCallback, useEffect, useMemo, useRef } from "react";
import { isDesktopHost, useStudy } from "../../session";
import { FirstStepsGuide } from "../views/guide";
import { useNotificationScheduler } from "../views/notifications";
import { Banner } from "./Banner";
import { CurrentView } from "./CurrentView";
import { desktopWindowService } from "../../session";
import { LoadingBlock } from "./LoadingBlock";
import { ShellFooter } from "./ShellFooter";
import { Sidebar } from "./Sidebar";
import { SkipLink } from "./SkipLink";
import { TopBar } from "./TopBar";
import { useMobileMenu } from "./useMobileMenu";
import { useShellRouting } from "./useShellRouting";
import { useTimerRuntime } from "./useTimerRuntime";
import { focusIsLost } from "./lostFocus";

export const SINGLE_TAB_WARNING =
  "Este navegador não coordena alterações entre abas. Use apenas uma aba para estudar.";

/** The root of the workspace UI: page frame, view switching and the timer runtime. */
export function AppShell() {
  const { data, hydrated, error, concurrencySupported, storageKind, dispatch } = useStudy();
  const mainRef = useRef<HTMLElement>(null);
  const scrollMainToTop = useCallback(() => {
    mainRef.current?.scrollTo?.({ top: 0 });
    window.scrollTo?.({ top: 0 });
  }, []);
  const { view, target, menuOpen, setMenuOpen, navigate } = useShellRouting(scrollMainToTop);
  const menu = useMobileMenu(menuOpen, setMenuOpen);
  // A control that led to another view went with the view it was in: the main region, now
  // holding the new view, takes the focus rather than the page (not at the first view).
  const shownView = useRef(view);
  useEffect(() => {
    if (shownView.current === view) return;
    shownView.current = view;
    if (focusIsLost()) mainRef.current?.focus({ preventScroll: true });
  }, [view]);
  const windowService = useMemo(() => (isDesktopHost() ? desktopWindowService() : null), []);
  const runtime = useTimerRuntime({ hydrated, timer: data.timer, dispatch, windowService });
  const noticeError = useNotificationScheduler({ data, hydrated, storageKind });

  return (
    <div className={menuOpen ? "app-shell menu-open" : "app-shell"}>
      <FirstStepsGuide />
      <SkipLink />
      {menuOpen && (
        <button
          type="button"
          className="menu-backdrop open"
          aria-label="Fechar navegação"
          onClick={menu.closeMenu}
        />
      )}
      <Sidebar
        view={view}
        navigate={navigate}
        storageKind={storageKind}
        menuOpen={menuOpen}
        onCloseMenu={menu.closeMenu}
        closeButtonRef={menu.closeButtonRef}
      />
      <div className="app-body">
        <TopBar
          view={view}
          navigate={navigate}
          timer={data.timer}
          sessions={data.sessions}
          theme={data.settings.theme}
          dispatch={dispatch}
          menuOpen={menuOpen}
          onOpenMenu={menu.openMenu}
          openButtonRef={menu.openButtonRef}
        />
        <main id="main-content" ref={mainRef} className="main-region" tabIndex={-1}>
          {error !== null && <Banner role="alert" text={error} />}
          {hydrated && !concurrencySupported && <Banner text={SINGLE_TAB_WARNING} />}
          {hydrated ? (
            <CurrentView view={view} target={target} navigate={navigate} runtime={runtime} />
          ) : (
            <LoadingBlock storageKind={storageKind} />
          )}
        </main>
        {noticeError !== null && (
          <div className="notice-banner">
            <Banner role="status" text={noticeError} />
          </div>
        )}
        <ShellFooter
          storageKind={storageKind}
          failed={error !== null}
          hydrated={hydrated}
          timerRunning={data.timer.status === "running"}
          dispatch={dispatch}
        />
      </div>
    </div>
  );
}
