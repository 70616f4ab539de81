/*
 * Simulates a remote configuration with a local JSON file of booleans. fetch only starts a
 * countdown; tick runs it down, reads the file and emits the result, so listeners are called from
 * tick and not from fetch. Until then getBool answers from the last successful read.
 */
#include "engine/ads/remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/platform/files.h"

namespace engine::ads {

void FileRemoteConfig::fetch() {
    if (pending_ < 0) pending_ = fetchSeconds;  // a second fetch joins the running one
}

bool FileRemoteConfig::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second;
}

void FileRemoteConfig::tick(float unscaledDt) {
    if (pending_ < 0) return;
    pending_ -= unscaledDt;
    if (pending_ > 0) return;
    // A negative value means no fetch is running. It is set before the emit, so a listener can
    // start another fetch.
    pending_ = -1;
    fetchCompleted.emit(read());
}

FetchResponse FileRemoteConfig::read() {
    std::string error;
    std::optional<std::string> bytes = readWholeFile(file_, error);
    if (!bytes) {
        log_.warning("remote configuration: cannot read " + file_.string() + " (" + error + "); keeping " +
                     std::to_string(values_.size()) + " value(s)");
        return {false, "cannot read " + file_.string()};
    }
    nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        log_.error("remote configuration: " + file_.string() + " is not a JSON object; keeping " +
                   std::to_string(values_.size()) + " value(s)");
        return {false, "not a JSON object: " + file_.string()};
    }
    // Cleared only once the file has parsed as an object, so a failed read keeps the old values,
    // while a key dropped from the file returns to the caller's default.
    values_.clear();
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean()) {
            values_[key] = value.get<bool>();
        } else {
            log_.warning("remote configuration: '" + key + "' is not a boolean; ignored");
        }
    }
    return {true, "Success"};
}

}  // namespace engine::ads
