#pragma once

#include "results_table.h"

#include <QTemporaryDir>

namespace orvix::bench {

// A read exchange over RFC 2217 through ser2net on loopback beside the same
// over a local pseudo-terminal; returns the ratio of their medians
// (rfc2217-read-ratio).
double rfc2217Read(ResultsTable& table);

// The README's fleet command (xargs -P, one orvixctl write a unit) over 16
// simulated units, each behind its own ser2net port, beside the same command
// for one; returns the ratio of the wall times (fleet-write-ratio).
double fleetWrite(ResultsTable& table, const QTemporaryDir& scratch);

} // namespace orvix::bench
