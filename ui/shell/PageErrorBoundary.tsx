import { Component, Fragment, type ReactNode } from "react";
import { ErrorPage } from "./ErrorPage";
import { ViewChunkError } from "./lazyView";

interface PageErrorBoundaryProps {
  children: ReactNode;
  /** Loads the whole page again; the browser's own reload unless a test gives another. */
  reloadPage?: () => void;
}

interface PageErrorBoundaryState {
  failed: boolean;
  /** The failure was a chunk that could not be fetched: only loading the page again helps. */
  reloadOnRetry: boolean;
  /** Bumped on every retry so the page is rendered again from scratch. */
  attempt: number;
}

/** Replaces the page with the error page when rendering it fails. */
export class PageErrorBoundary extends Component<PageErrorBoundaryProps, PageErrorBoundaryState> {
  override state: PageErrorBoundaryState = { failed: false, reloadOnRetry: false, attempt: 0 };

  static getDerivedStateFromError(error: unknown): Partial<PageErrorBoundaryState> {
    return { failed: true, reloadOnRetry: error instanceof ViewChunkError };
  }

  private readonly retry = () => {
    if (this.state.reloadOnRetry) {
      (this.props.reloadPage ?? (() => window.location.reload()))();
      return;
    }
    this.setState((state) => ({ failed: false, attempt: state.attempt + 1 }));
  };

  override render() {
    if (this.state.failed) return <ErrorPage onRetry={this.retry} />;
    return <Fragment key={this.state.attempt}>{this.props.children}</Fragment>;
  }
}
