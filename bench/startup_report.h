#pragma once

class QWidget;

namespace orvix::bench {

// For a start-up run: prints when `window` first paints ("first_paint_ns",
// CLOCK_MONOTONIC) and its size ("window_width", "window_height"), then, once
// the program has sat idle for a second, its resident set ("idle_rss_kib"),
// and quits the application.
void reportStartup(QWidget& window);

// Prints when the console's port list was filled ("ports_listed_ns").
void reportPortsListed();

} // namespace orvix::bench
