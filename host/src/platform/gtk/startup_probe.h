// Start-up probe for the start-up benchmark (benchmark builds only): tells standard output when
// the page's first view is interactive, with the page's own load timings.
#pragma once

#include <webkit2/webkit2.h>

namespace ivra::platform {

// The page-side half: waits for the first view's heading, lets one frame paint and posts the
// page's timings (with its own "ivra:" user-timing marks), and the text of an alert shown in
// the main region if any, to the "ivraStartupProbe" message handler.
inline constexpr const char* kStartupProbeScript = R"js((() => {
  const report = () =>
    requestAnimationFrame(() =>
      setTimeout(() => {
        const navigation = performance.getEntriesByType("navigation")[0];
        window.webkit.messageHandlers.ivraStartupProbe.postMessage(
          JSON.stringify({
            timeOrigin: performance.timeOrigin,
            responseEnd: navigation ? navigation.responseEnd : 0,
            domContentLoaded: navigation ? navigation.domContentLoadedEventEnd : 0,
            interactive: performance.now(),
            marks: Object.fromEntries(
              performance
                .getEntriesByType("mark")
                .filter((mark) => mark.name.startsWith("ivra:"))
                .map((mark) => [mark.name.slice(5), mark.startTime]),
            ),
            alert: document.querySelector("main [role=alert]")?.textContent ?? null,
          }),
        );
      }, 0),
    );
  const ready = () => document.querySelector("main#main-content h1");
  if (ready()) return report();
  const observer = new MutationObserver(() => {
    if (!ready()) return;
    observer.disconnect();
    report();
  });
  observer.observe(document, { childList: true, subtree: true });
})();)js";

// Adds the probe to a content manager; the report is printed as one line,
// "ivra-startup-probe <timings JSON>".
void install_startup_probe(WebKitUserContentManager* content);

}  // namespace ivra::platform
