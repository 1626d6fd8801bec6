import { useEffect, useState } from "react";
import { todayLabel } from "./todayLabel";

export const TODAY_REFRESH_MS = 60_000;

/** Today's date in São Paulo, computed on mounting and again every minute. */
export function useTodayLabel(): string {
  const [label, setLabel] = useState(() => todayLabel(new Date()));
  useEffect(() => {
    const interval = setInterval(() => setLabel(todayLabel(new Date())), TODAY_REFRESH_MS);
    return () => clearInterval(interval);
  }, []);
  return label;
}
