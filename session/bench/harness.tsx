// A page-side harness for the dispatch benchmark: mounts the study provider
// off-screen and hands its value to the driver through a global.
import { useEffect } from "react";
import { createRoot } from "react-dom/client";
import { StudyProvider, TimerDriver, useStudy, type StudyValue, type TimerDriverOptions } from "..";

declare global {
  interface Window {
    __IVRA_BENCH__?: StudyValue;
    __IVRA_BENCH_TIMER__?: (options: TimerDriverOptions) => TimerDriver;
  }
}

window.__IVRA_BENCH_TIMER__ = (options) => new TimerDriver(options);

function ExposeStudy() {
  const study = useStudy();
  useEffect(() => {
    window.__IVRA_BENCH__ = study;
  }, [study]);
  return null;
}

createRoot(document.createElement("div")).render(
  <StudyProvider>
    <ExposeStudy />
  </StudyProvider>,
);
