import { useEffect, useRef } from "react";
import { focusIsLost, mainRegion } from "./lostFocus";

/**
 * Focus rules of the narrow-screen drawer: opening focuses "Fechar menu"; Escape closes it
 * and puts focus back on "Abrir menu". Focus that leaves the drawer (Tab past its end) closes
 * it too, and a navigation from inside it gives the focus to the main region, where the view
 * chosen is, rather than dropping it with the hidden link.
 */
export function useMobileMenu(menuOpen: boolean, setMenuOpen: (open: boolean) => void) {
  const openButtonRef = useRef<HTMLButtonElement>(null);
  const closeButtonRef = useRef<HTMLButtonElement>(null);
  const drawer = useRef<HTMLElement | null>(null);

  useEffect(() => {
    if (!menuOpen) {
      const drawerElement = drawer.current;
      drawer.current = null;
      if (
        drawerElement !== null &&
        (focusIsLost() || drawerElement.contains(document.activeElement))
      ) {
        mainRegion()?.focus();
      }
      return;
    }
    drawer.current = closeButtonRef.current?.closest("aside") ?? null;
    closeButtonRef.current?.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      setMenuOpen(false);
      openButtonRef.current?.focus();
    };
    const onFocusIn = (event: FocusEvent) => {
      const target = event.target as Node | null;
      if (target === null || drawer.current?.contains(target)) return;
      if (target instanceof HTMLElement && target.classList.contains("menu-backdrop")) return;
      setMenuOpen(false);
    };
    document.addEventListener("keydown", onKeyDown);
    document.addEventListener("focusin", onFocusIn);
    return () => {
      document.removeEventListener("keydown", onKeyDown);
      document.removeEventListener("focusin", onFocusIn);
    };
  }, [menuOpen, setMenuOpen]);

  const closeMenu = () => {
    setMenuOpen(false);
    openButtonRef.current?.focus();
  };

  return { openButtonRef, closeButtonRef, openMenu: () => setMenuOpen(true), closeMenu };
}
