#pragma once
// petshop-sim --autoplay: the autopilot plays days from a new game and reports each one.
#include <cstdio>

#include "sim/options.h"

namespace sim {

/// Plays options.days days; returns the exit code (1 when a move failed, an error was logged or a
/// day's ledger does not add up).
int autoplay(const Options& options, std::FILE* out);

}  // namespace sim
