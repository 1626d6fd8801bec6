import { useEffect, useRef } from "react";

/**
 * Focus rules of the narrow-screen drawer: opening focuses "Fechar menu"; Escape closes it
 * and puts focus back on "Abrir menu".
 */
export function useMobileMenu(menuOpen: boolean, setMenuOpen: (open: boolean) => void) {
  const openButtonRef = useRef<HTMLButtonElement>(null);
  const closeButtonRef = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!menuOpen) return;
    closeButtonRef.current?.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      setMenuOpen(false);
      openButtonRef.current?.focus();
    };
    document.addEventListener("keydown", onKeyDown);
    return () => document.removeEventListener("keydown", onKeyDown);
  }, [menuOpen, setMenuOpen]);

  const closeMenu = () => {
    setMenuOpen(false);
    openButtonRef.current?.focus();
  };

  return { openButtonRef, closeButtonRef, openMenu: () => setMenuOpen(true), closeMenu };
}
