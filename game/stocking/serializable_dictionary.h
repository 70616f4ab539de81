#pragma once
// A dictionary kept with two parallel lists, keys and values, for saving through the field lists:
// the lists are refilled from the dictionary before it is written out and the dictionary is rebuilt
// from them after it is read back. Lists of different lengths are an error and leave it empty.
#include <cstddef>
#include <map>
#include <vector>

#include "engine/core/inspect.h"
#include "engine/log/log.h"

namespace game {

template <class K, class V>
class SerializableDictionary {
public:
    std::vector<K> keys;
    std::vector<V> values;

    static constexpr const char* kLengthError = "The number of keys must match the number of values.";

    /// Refills both lists from the dictionary, in key order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : map_) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    /// Rebuilds the dictionary from the pairs of the lists; a later equal key wins.
    void OnAfterDeserialize(engine::Log& log) {
        map_.clear();
        if (keys.size() != values.size()) {
            log.error(kLengthError);
            return;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) map_[keys[i]] = values[i];
    }

    /// Sets or replaces.
    void Add(const K& key, const V& value) { map_[key] = value; }
    bool ContainsKey(const K& key) const { return map_.count(key) != 0; }
    bool TryGetValue(const K& key, V& value) const {
        auto it = map_.find(key);
        if (it == map_.end()) return false;
        value = it->second;
        return true;
    }
    bool Remove(const K& key) { return map_.erase(key) != 0; }
    void Clear() { map_.clear(); }
    std::size_t Count() const { return map_.size(); }

    /// Written out as its two lists.
    void inspect(engine::Inspector& in) {
        OnBeforeSerialize();
        in.fields("keys, values", keys, values);
    }

private:
    std::map<K, V> map_;
};

}  // namespace game
