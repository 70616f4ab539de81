/*
 * Turns the order queue into JSON text and back, and keeps that text in a file. Damage is handled
 * at two levels: text of the wrong shape is refused as a whole, while an order with an unusable
 * quantity or an overlong name is skipped and its neighbours are kept. The loader returns a queue
 * in either case, so its caller learns of trouble only from the log; the saver also reports
 * failure through its result.
 */
#include "game/ordering/order.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/files.h"
#include "engine/state/broken_file.h"

namespace game::orders_file {

std::string write(const std::vector<Order>& orders) {
    // Members in declaration order, as the file has always been written.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Order& o : orders) {
        nlohmann::ordered_json item;
        item["quantity"] = o.quantity;
        item["Name"] = o.Name;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["orders"] = std::move(list);
    // UTF-8 stays as it is (quotes and control characters are escaped); a name that is not valid
    // UTF-8 gets replacement characters rather than breaking the file.
    return root.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

/// The quantity when it is a whole number in 0..kMaxQuantity (a larger one would wrap in an int).
std::optional<int> quantityIn(const nlohmann::json& q) {
    if (!q.is_number_integer()) return std::nullopt;  // a fraction, or too large for any integer
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so each kind
    // is read in its own 64-bit type. The range is checked before narrowing: 4294967297 cast to a
    // 32-bit int first would pass as 1.
    if (q.is_number_unsigned()) {
        auto v = q.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(kMaxQuantity) ? std::optional<int>(static_cast<int>(v))
                                                             : std::nullopt;
    }
    // Text such as -1 arrives here and fails the lower bound.
    auto v = q.get<std::int64_t>();
    return v >= 0 && v <= kMaxQuantity ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
}

}  // namespace

bool parse(const std::string& text, std::vector<Order>& out, std::string& error,
           std::vector<std::string>* damaged) {
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!root.is_object() || !root.contains("orders") || !root["orders"].is_array()) {
        error = "no \"orders\" list";
        return false;
    }
    // Collected apart from the caller's list, so a refusal halfway through leaves `out` as it was.
    std::vector<Order> orders;
    for (const auto& item : root["orders"]) {
        // Each contains() must come before its lookup, because [] on a const object needs the key
        // to exist. A quantity of 2.5 passes here as a number and is dropped further down as
        // damaged.
        if (!item.is_object() || !item.contains("quantity") || !item["quantity"].is_number() ||
            !item.contains("Name") || !item["Name"].is_string()) {
            error = "an order without a number \"quantity\" and a text \"Name\"";
            return false;
        }
        const std::string& name = item["Name"].get_ref<const std::string&>();
        // The size counts bytes, not characters: 256 bytes still pass, 257 do not.
        if (name.size() > kMaxNameBytes) {
            if (damaged)
                damaged->push_back("a name of " + std::to_string(name.size()) + " bytes (longer than " +
                                   std::to_string(kMaxNameBytes) + "): '" + engine::clipped(name) + "'");
            continue;
        }
        std::optional<int> quantity = quantityIn(item["quantity"]);
        if (!quantity) {
            if (damaged)
                damaged->push_back("quantity " + item["quantity"].dump() + " of '" + name +
                                   "' is outside 0.." + std::to_string(kMaxQuantity));
            continue;
        }
        orders.emplace_back(*quantity, name);
    }
    out = std::move(orders);
    return true;
}

std::vector<Order> load(const std::filesystem::path& file, engine::Log& log) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log.warning("File not found: " + file.string());
        return {};
    }
    std::string error;
    auto text = engine::readWholeFile(file, error);
    std::vector<Order> orders;
    std::vector<std::string> damaged;
    if (text && parse(*text, orders, error, &damaged)) {
        // Only the returned list lacks these orders; the file keeps them until the next save.
        for (const std::string& d : damaged)
            log.error("a damaged order in " + file.string() + " is dropped: " + d);
        return orders;
    }
    std::string moveError;
    // Renaming keeps the unreadable text, which the next save to this path would otherwise
    // replace.
    auto moved = engine::moveAsideBroken(file, moveError);
    log.error("cannot read the pending orders in " + file.string() + " (" + error + "); " +
              (moved ? "moved it to " + moved->string() : moveError) + "; starting with no orders");
    return {};
}

bool save(const std::filesystem::path& file, const std::vector<Order>& orders, engine::Log& log) {
    std::string error;
    if (engine::writeFileAtomically(file, write(orders), error)) return true;
    log.error("cannot save the pending orders: " + error);
    return false;
}

}  // namespace game::orders_file
