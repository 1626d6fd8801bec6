import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { startFirstLoad, StudyProvider } from "../session";
import { AppShell } from "./shell/AppShell";
import { isKnownPath } from "./shell/knownPath";
import { NotFoundPage } from "./shell/NotFoundPage";
import { PageErrorBoundary } from "./shell/PageErrorBoundary";
import "./style/index.css";

function Page() {
  if (!isKnownPath(window.location.pathname)) return <NotFoundPage />;
  return (
    <StudyProvider>
      <AppShell />
    </StudyProvider>
  );
}

if (isKnownPath(window.location.pathname)) startFirstLoad();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <PageErrorBoundary>
      <Page />
    </PageErrorBoundary>
  </StrictMode>,
);
