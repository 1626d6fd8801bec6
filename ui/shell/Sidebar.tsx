import type { MouseEvent, Ref } from "react";
import { Download, X } from "lucide-react";
import type { StorageKind } from "../../session";
import { BrandGlyph } from "./BrandGlyph";
import { INSTALLER_OFFER } from "./installerOffer";
import { VIEWS, type Navigate, type ViewId } from "./navigation";

interface SidebarProps {
  view: ViewId;
  navigate: Navigate;
  storageKind: StorageKind;
  menuOpen: boolean;
  onCloseMenu: () => void;
  closeButtonRef: Ref<HTMLButtonElement>;
}

export function Sidebar({
  view,
  navigate,
  storageKind,
  menuOpen,
  onCloseMenu,
  closeButtonRef,
}: SidebarProps) {
  function follow(event: MouseEvent<HTMLAnchorElement>, target: ViewId) {
    event.preventDefault();
    navigate(target);
  }

  return (
    <aside className={menuOpen ? "sidebar open" : "sidebar"} aria-label="Navegação principal">
      <div className="sidebar-brand">
        <a className="brand-link" href="#dashboard" onClick={(event) => follow(event, "dashboard")}>
          <BrandGlyph />
          <span className="brand-name">
            <strong>Ivra</strong>
            <small>ESPAÇO DE ESTUDO</small>
          </span>
        </a>
        <button
          ref={closeButtonRef}
          type="button"
          className="icon-button menu-close"
          aria-label="Fechar menu"
          onClick={onCloseMenu}
        >
          <X aria-hidden="true" />
        </button>
      </div>

      <nav className="sidebar-nav">
        {VIEWS.map(({ id, label, icon: Icon }) => (
          <a
            key={id}
            href={`#${id}`}
            className={id === view ? "nav-link active" : "nav-link"}
            aria-current={id === view ? "page" : undefined}
            onClick={(event) => follow(event, id)}
          >
            <Icon aria-hidden="true" />
            <span>{label}</span>
          </a>
        ))}
      </nav>

      {storageKind === "browser" && INSTALLER_OFFER && (
        <a className="install-link" href={INSTALLER_OFFER.href} download>
          <Download aria-hidden="true" />
          {INSTALLER_OFFER.label}
        </a>
      )}

      <div className="sidebar-footer">
        <BrandGlyph />
        <span>
          Workspace pessoal
          <small>
            {storageKind === "desktop"
              ? "SQLite neste computador"
              : "Armazenamento neste navegador"}
          </small>
        </span>
      </div>
    </aside>
  );
}
