#pragma once
// A paid order waiting for delivery, and the file that keeps the queue between runs.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/inspect.h"
#include "engine/log/log.h"

namespace game {

struct Order {
    int quantity = 0;  ///< boxes to deliver
    std::string Name;  ///< the delivery template's object name of a catalog record

    Order() = default;
    Order(int quantity, std::string name) : quantity(quantity), Name(std::move(name)) {}
    friend bool operator==(const Order&, const Order&) = default;
    ENGINE_RECORD(quantity, Name)
};

namespace orders_file {

/// The compact text the game writes: {"orders":[{"quantity":3,"Name":"Puppy"},...]}.
std::string write(const std::vector<Order>& orders);

/// Parses the text; false when it is not JSON of that shape.
bool parse(const std::string& text, std::vector<Order>& out, std::string& error);

/// Reads the queue. A missing file logs "File not found: <path>" as a warning; a file that cannot be
/// parsed is moved aside (renamed with a timestamp) with an error naming it. Both give an empty queue.
std::vector<Order> load(const std::filesystem::path& file, engine::Log& log);

/// Replaces the file atomically; a failure is logged and the file keeps its old contents.
bool save(const std::filesystem::path& file, const std::vector<Order>& orders, engine::Log& log);

}  // namespace orders_file

}  // namespace game
