#pragma once
// What petshop-sim does with its options: a timed run with a report, or a driven session.
#include <cstdio>
#include <istream>

#include "sim/options.h"
#include "sim/session.h"

namespace sim {

/// Runs the program; returns its exit code. Reports and answers go to `out`, errors to stderr.
int runProgram(const Options& options, std::istream& in, std::FILE* out);

/// Answers every line of `in` on `out`, one line each, flushed, until end of input or "quit".
/// Stops early (returning false) when `out` can no longer be written.
bool drive(Session& session, std::istream& in, std::FILE* out);

}  // namespace sim
