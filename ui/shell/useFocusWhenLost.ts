import { useEffect, useRef } from "react";
import { focusIsLost } from "./lostFocus";

/**
 * A ref for news shown in place of the control that led to it (a result panel that replaces the
 * button pressed): when the element appears, or `news` changes, while nothing on the page holds
 * focus, the element takes it, so a keyboard or screen-reader user goes on from the news rather
 * than from the top of the page. Focus the learner put elsewhere is left where it is.
 */
export function useFocusWhenLost<T extends HTMLElement>(news: unknown) {
  const ref = useRef<T>(null);
  useEffect(() => {
    if (focusIsLost()) ref.current?.focus();
  }, [news]);
  return ref;
}
