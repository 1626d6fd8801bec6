import { useEffect, useReducer } from "react";
import { dayKeyOf, type CalendarDay } from "../../../model";

const RECHECK_MS = 60_000;

/** Today's study day, read afresh at every rendering and re-rendered each minute past midnight. */
export function useToday(): CalendarDay {
  const [, tick] = useReducer((count: number) => count + 1, 0);
  useEffect(() => {
    const timer = setInterval(tick, RECHECK_MS);
    return () => clearInterval(timer);
  }, []);
  return dayKeyOf();
}
