#pragma once
// The inputs the game reads from outside, one entry function each: the fuzz targets call them with
// libFuzzer's bytes, and the corpus test feeds them every committed input. Each one checks what must
// hold for any input and aborts when it does not, so that a broken promise is a finding too.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name;  ///< also the corpus folder's name
    Entry run;
};

/// Opening a saved-state database file holding the bytes; it must then save and read back a value.
void savedStateFile(const std::uint8_t* data, std::size_t size);
/// The queue file's text; what parses must write and parse back to the same orders.
void ordersFile(const std::uint8_t* data, std::size_t size);
/// A keypad entry at the card reader; an accepted one is a whole number of cents.
void keypadEntry(const std::uint8_t* data, std::size_t size);
/// A pause moment as saved at a focus loss; a parsed one is valid and reads back the same.
void pauseTime(const std::uint8_t* data, std::size_t size);
/// One automation request line through a running shop session.
void protocolLine(const std::uint8_t* data, std::size_t size);
/// A catalog data table.
void sceneTable(const std::uint8_t* data, std::size_t size);

const std::vector<Target>& targets();

}  // namespace fuzz
