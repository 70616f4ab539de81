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

/// Boxes one order may hold; a quantity outside 0..kMaxQuantity marks a damaged order.
inline constexpr int kMaxQuantity = 999;

/// A longer name is no catalog name but damage.
inline constexpr size_t kMaxNameBytes = 256;

/// Parses the text; false when it is not JSON of that shape. Orders whose quantity is out of range or
/// whose name is longer than kMaxNameBytes are left out, each described in `damaged` when given.
bool parse(const std::string& text, std::vector<Order>& out, std::string& error,
           std::vector<std::string>* damaged = nullptr);

/// Reads the queue. A missing file logs "File not found: <path>" as a warning; a file that cannot be
/// parsed is moved aside (renamed with a timestamp) with an error naming it. Both give an empty queue.
/// A damaged order (quantity out of range, huge name) is dropped with an error naming the file; the rest
/// load.
std::vector<Order> load(const std::filesystem::path& file, engine::Log& log);

/// Replaces the file atomically; a failure is logged and the file keeps its old contents.
bool save(const std::filesystem::path& file, const std::vector<Order>& orders, engine::Log& log);

}  // namespace orders_file

}  // namespace game
