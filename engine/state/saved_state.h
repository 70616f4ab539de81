#pragma once
// The game's persistent key-value store: typed values by case-sensitive key, held in memory and
// written to an SQLite file at each flush (only what changed, one transaction per flush).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/log/log.h"
#include "engine/state/saved_state_db.h"

namespace engine {

class SavedState {
public:
    enum class ValueType { None, Int, Float, String };

    /// The store's file name inside the data folder.
    static constexpr std::string_view fileName = "saved_state.db";
    /// tick() writes changes this many unscaled seconds after the first one that is not on disk.
    static constexpr float flushInterval = 1.0f;

    /// Opens (or creates) the file and reads every value. A file that is no store of ours as it is
    /// (damaged, or of another shape) is moved aside and the store starts with whatever values could
    /// still be read from it; a value of a type it does not know is left in the file unread. An error
    /// is logged either way, never thrown.
    SavedState(std::filesystem::path dbFile, Log& log);
    /// Flushes (the game is quitting).
    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// A missing key reads as the default. So does a key holding another type, with an error naming
    /// the key and the type it holds (once per key); an int under a float key reads as that number.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string def = "") const;
    /// A counter: an int from 0 to `max` (0 when missing). A stored value outside is read clamped, with
    /// an error, so that counting on from it cannot overflow.
    std::int32_t getCount(std::string_view key, std::int32_t max = kMaxCount) const;
    static constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max() - 1;

    bool has(std::string_view key) const { return typeOf(key) != ValueType::None; }
    ValueType typeOf(std::string_view key) const;
    void erase(std::string_view key);
    void eraseAll();
    /// Keys starting with the prefix, sorted.
    std::vector<std::string> keys(std::string_view prefix = {}) const;

    /// Writes the pending changes in one transaction. False (error logged, changes kept for the next
    /// flush) when the file cannot be written.
    bool flush();
    /// Call once a frame with unscaled time: flushes about once a second while something changed.
    void tick(float unscaledSeconds);
    /// True while some change is not on disk.
    bool dirty() const { return !dirtyEntries_.empty() || eraseAllPending_ || rewriteAll_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Entry {
        StoredValue value;  // monostate: erased, delete pending
        bool dirty = false;
    };
    // The key keeps its hash: the map then never hashes a stored key again (bucket walks, rehash),
    // and lookups by string_view need no std::string.
    struct Key {
        std::string text;
        std::size_t hash;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const noexcept { return key.hash; }
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const noexcept { return a.text == b.text; }
        bool operator()(std::string_view a, const Key& b) const noexcept { return a == b.text; }
        bool operator()(const Key& a, std::string_view b) const noexcept { return a.text == b; }
    };
    using Map = std::unordered_map<Key, Entry, KeyHash, KeyEqual>;
    using Slot = Map::value_type;

    template <class T>
    const T* find(std::string_view key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : std::get_if<T>(&it->second.value);
    }
    static Key makeKey(std::string key) {
        std::size_t hash = KeyHash{}(key);
        return {std::move(key), hash};
    }
    Slot& slot(std::string_view key);
    void markDirty(Slot& slot);
    bool ensureWritable();
    bool connect();
    bool moveAsideDamaged(const std::string& why);
    void mergeRows(std::vector<StoredRow>& rows);
    bool writeChanges();
    void settle();
    bool fail(std::string what);
    void reportType(std::string_view key, std::string_view wanted) const;
    void reportSkipped();
    std::string shownValue(std::string_view key) const;

    std::filesystem::path file_;
    Log& log_;
    SavedStateDb db_;
    Map entries_;
    // Entries (stable node addresses) changed since the last flush, so a flush never walks every key.
    std::vector<Slot*> dirtyEntries_;
    bool eraseAllPending_ = false;
    // The file was replaced under us: the next flush writes every value, not only the changes.
    bool rewriteAll_ = false;
    // The values read from the file are in memory (false only while the file could not be opened).
    bool loaded_ = false;
    std::optional<FileIdentity> knownFile_;
    float sinceChange_ = 0.f;
    std::string lastFailure_;
    mutable std::set<std::string, std::less<>> reportedTypes_;  // keys already reported read as another type
};

}  // namespace engine
