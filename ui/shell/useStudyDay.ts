import { useEffect, useState } from "react";
import { dayKeyOf, type CalendarDay } from "../../model";

const RECHECK_MS = 1000;

/** Today's study day, checked every second so that it rolls over at midnight in São Paulo. */
export function useStudyDay(): CalendarDay {
  const [today, setToday] = useState(() => dayKeyOf());
  useEffect(() => {
    const timer = setInterval(() => setToday(dayKeyOf()), RECHECK_MS);
    return () => clearInterval(timer);
  }, []);
  return today;
}
