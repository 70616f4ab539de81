#pragma once
// The remote configuration service: fetch the publisher's values, then read booleans by key. On the
// desktop the values come from a JSON object in a local file that the publisher edits
// ({"adsOnOff": true}); a fetch reads it a moment later, as a network fetch would.
#include <filesystem>
#include <map>
#include <string>

#include "engine/ads/signal.h"
#include "engine/log/log.h"

namespace engine::ads {

struct FetchResponse {
    bool ok = false;
    std::string status;  ///< "Success", or why the fetch failed
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    /// Fetches with empty user and app attributes; fetchCompleted follows.
    virtual void fetch() = 0;
    /// The fetched value under `key`, or `def` when there is none or it is not a boolean.
    virtual bool getBool(const std::string& key, bool def) const = 0;

    Signal<FetchResponse> fetchCompleted;
};

class FileRemoteConfig final : public RemoteConfig {
public:
    FileRemoteConfig(Log& log, std::filesystem::path file) : log_(log), file_(std::move(file)) {}

    void fetch() override;
    bool getBool(const std::string& key, bool def) const override;

    void setFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::filesystem::path& file() const { return file_; }
    /// Seconds from a fetch to its completion.
    float fetchSeconds = 0.5f;
    /// Advances pending fetches by real seconds.
    void tick(float unscaledDt);

private:
    FetchResponse read();

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, bool> values_;
    float pending_ = -1;  // seconds left of the running fetch; below 0 when none runs
};

}  // namespace engine::ads
