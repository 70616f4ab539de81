#pragma once
// Whole-file reads and crash-safe writes for the game's data files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The file's bytes, or nothing when it cannot be read (error says why).
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& error);

/// Writes a temporary file next to the target, syncs it and renames it over the target, so a crash
/// leaves either the old file or the new one, never half of one. False (error says why) on failure.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine
