#pragma once
// Moving an unusable store file out of the way, so the game can start afresh and the old file stays
// on disk for anyone who wants to look at it.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// "<file>.broken-YYYYMMDD-HHMMSS" in local time.
std::filesystem::path brokenFileName(const std::filesystem::path& file, std::time_t when);

/// Renames the file (and its -wal and -shm companions, which belong to it) to a free broken name.
/// Returns the new name, or nothing with the reason in error.
std::optional<std::filesystem::path> moveAsideBroken(const std::filesystem::path& file, std::string& error);

}  // namespace engine
