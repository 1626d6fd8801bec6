import { Component, Fragment, type ReactNode } from "react";
import { ErrorPage } from "./ErrorPage";

interface PageErrorBoundaryState {
  failed: boolean;
  /** Bumped on every retry so the page is rendered again from scratch. */
  attempt: number;
}

/** Replaces the page with the error page when rendering it fails. */
export class PageErrorBoundary extends Component<{ children: ReactNode }, PageErrorBoundaryState> {
  override state: PageErrorBoundaryState = { failed: false, attempt: 0 };

  static getDerivedStateFromError(): Partial<PageErrorBoundaryState> {
    return { failed: true };
  }

  private readonly retry = () => {
    this.setState((state) => ({ failed: false, attempt: state.attempt + 1 }));
  };

  override render() {
    if (this.state.failed) return <ErrorPage onRetry={this.retry} />;
    return <Fragment key={this.state.attempt}>{this.props.children}</Fragment>;
  }
}
