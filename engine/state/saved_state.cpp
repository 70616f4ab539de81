#include "engine/state/saved_state.h"

#include <algorithm>
#include <bit>
#include <system_error>

#include "engine/state/broken_file.h"

namespace engine {

SavedState::SavedState(std::filesystem::path dbFile, Log& log) : file_(std::move(dbFile)), log_(log) {
    // Creates the file now; a failure is logged and retried at the next flush. Values saved from a
    // damaged file go into the fresh one at once.
    if (ensureWritable() && dirty()) flush();
}

SavedState::~SavedState() { flush(); }

SavedState::Slot& SavedState::slot(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(makeKey(std::string(key)), Entry{}).first;
    return *it;
}

void SavedState::markDirty(Slot& s) {
    if (s.second.dirty) return;
    s.second.dirty = true;
    dirtyEntries_.push_back(&s);
}

void SavedState::setInt(std::string_view key, std::int32_t value) {
    Slot& s = slot(key);
    auto old = std::get_if<std::int32_t>(&s.second.value);
    if (old && *old == value) return;
    s.second.value = value;
    markDirty(s);
}

void SavedState::setFloat(std::string_view key, float value) {
    Slot& s = slot(key);
    // Bits, not ==: -0 and NaN payloads are values of their own.
    auto old = std::get_if<float>(&s.second.value);
    if (old && std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value)) return;
    s.second.value = value;
    markDirty(s);
}

void SavedState::setString(std::string_view key, std::string_view value) {
    Slot& s = slot(key);
    if (auto old = std::get_if<std::string>(&s.second.value)) {
        if (*old == value) return;
        old->assign(value);  // keeps the buffer
    } else {
        s.second.value.emplace<std::string>(value);
    }
    markDirty(s);
}

std::int32_t SavedState::getInt(std::string_view key, std::int32_t def) const {
    if (auto v = find<std::int32_t>(key)) return *v;
    reportType(key, "an int");
    return def;
}

float SavedState::getFloat(std::string_view key, float def) const {
    if (auto v = find<float>(key)) return *v;
    if (auto whole = find<std::int32_t>(key)) return static_cast<float>(*whole);
    reportType(key, "a float");
    return def;
}

std::string SavedState::getString(std::string_view key, std::string def) const {
    if (auto v = find<std::string>(key)) return *v;
    reportType(key, "a text");
    return def;
}

std::int32_t SavedState::getCount(std::string_view key, std::int32_t max) const {
    std::int32_t n = getInt(key, 0);
    if (n >= 0 && n <= max) return n;
    std::int32_t clamped = n < 0 ? 0 : max;
    log_.error("saved counter '" + std::string(key) + "' is " + std::to_string(n) + ", outside 0.." +
               std::to_string(max) + ": read as " + std::to_string(clamped));
    return clamped;
}

void SavedState::reportType(std::string_view key, std::string_view wanted) const {
    ValueType held = typeOf(key);
    if (held == ValueType::None || reportedTypes_.contains(key)) return;
    reportedTypes_.emplace(key);
    const char* heldText = held == ValueType::Int     ? "an int"
                           : held == ValueType::Float ? "a float"
                                                      : "a text";
    // The value goes into the log too: the game may well overwrite it with the default.
    log_.error("saved key '" + std::string(key) + "' holds " + heldText + ", not " + std::string(wanted) +
               ": read as the default; it held " + shownValue(key));
}

std::string SavedState::shownValue(std::string_view key) const {
    if (auto i = find<std::int32_t>(key)) return std::to_string(*i);
    if (auto f = find<float>(key)) return std::to_string(*f);
    const std::string* t = find<std::string>(key);
    return t ? "\"" + clipped(*t) + "\"" : "nothing";
}

SavedState::ValueType SavedState::typeOf(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return ValueType::None;
    switch (it->second.value.index()) {
        case 1:
            return ValueType::Int;
        case 2:
            return ValueType::Float;
        case 3:
            return ValueType::String;
        default:
            return ValueType::None;
    }
}

void SavedState::erase(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // While the file is unread the key may still be on disk: remember to delete it there.
        if (!loaded_ && !eraseAllPending_)
            markDirty(*entries_.emplace(makeKey(std::string(key)), Entry{}).first);
        return;
    }
    if (std::holds_alternative<std::monostate>(it->second.value)) return;
    it->second.value = std::monostate{};
    markDirty(*it);
}

void SavedState::eraseAll() {
    entries_.clear();
    dirtyEntries_.clear();
    eraseAllPending_ = true;
}

std::vector<std::string> SavedState::keys(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [key, entry] : entries_) {
        if (entry.value.index() != 0 && key.text.starts_with(prefix)) out.push_back(key.text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void SavedState::tick(float unscaledSeconds) {
    if (!dirty()) {
        sinceChange_ = 0.f;
        return;
    }
    sinceChange_ += unscaledSeconds;
    if (sinceChange_ < flushInterval) return;
    sinceChange_ = 0.f;
    flush();  // a failure is logged; the next try comes a second later
}

bool SavedState::flush() {
    if (!dirty()) return true;
    if (!ensureWritable()) return false;
    if (!writeChanges()) {
        std::string why = db_.error();
        db_.rollback();
        return fail("cannot write " + file_.string() + ": " + why);
    }
    settle();
    if (!lastFailure_.empty()) {
        log_.info("saved state: " + file_.string() + " is written again");
        lastFailure_.clear();
    }
    return true;
}

bool SavedState::ensureWritable() {
    if (db_.isOpen() && !db_.stillAtPath()) {
        log_.warning("saved state: " + file_.string() + " was removed or replaced; writing every value anew");
        db_.close();
    }
    if (!db_.isOpen() && !connect()) return false;
    if (!db_.prepareWrites()) {
        std::string why = db_.error();
        const bool damaged = db_.failedOnDamage();
        db_.close();
        // A file that read as a store but breaks as soon as it is written is damaged: it goes aside as
        // an unreadable one would, and the values read from it go to a new file.
        if (!damaged || !moveAsideDamaged(why)) return fail("cannot write " + file_.string() + ": " + why);
        if (!connect() || !db_.prepareWrites()) {
            why = db_.error();
            db_.close();
            return fail("cannot write " + file_.string() + ": " + why);
        }
    }
    // Memory holds the truth; a file other than the one it was read from gets all of it.
    if (knownFile_ && db_.identity() != knownFile_) rewriteAll_ = true;
    knownFile_ = db_.identity();
    return true;
}

bool SavedState::moveAsideDamaged(const std::string& why) {
    std::string moveError;
    auto moved = moveAsideBroken(file_, moveError);
    if (!moved) return false;
    log_.error("saved state: " + file_.string() + " cannot be written (" + why + "); moved it aside to " +
               moved->string() + "; what was read from it goes to a new file");
    rewriteAll_ = true;
    return true;
}

bool SavedState::connect() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::vector<StoredRow> rows;
    std::vector<StoredRow> salvaged;  // what a file that is not ours as it is still held
    auto status = db_.open(file_, rows);
    if (status == SavedStateDb::OpenStatus::Foreign) {
        std::string why = db_.error();
        db_.close();
        std::string moveError;
        auto moved = moveAsideBroken(file_, moveError);
        if (!moved) return fail(file_.string() + " is not a saved state (" + why + ") and " + moveError);
        if (!loaded_) salvaged = std::move(rows);
        log_.error("saved state: " + file_.string() + " is unreadable (" + why + "); moved it aside to " +
                   moved->string() +
                   (loaded_            ? ""
                    : salvaged.empty() ? "; starting empty"
                                       : "; keeping the " + std::to_string(salvaged.size()) +
                                             " values that could still be read"));
        status = db_.open(file_, rows);
    }
    if (status != SavedStateDb::OpenStatus::Ok) {
        std::string why = db_.error();
        db_.close();
        return fail("cannot open " + file_.string() + ": " + why);
    }
    reportSkipped();
    if (!loaded_) {
        mergeRows(rows);
        // The fresh file gets them at the next flush.
        if (!salvaged.empty()) rewriteAll_ = true;
        mergeRows(salvaged);
    }
    loaded_ = true;
    return true;
}

void SavedState::reportSkipped() {
    const std::vector<std::string>& keys = db_.skipped();
    if (keys.empty()) return;
    constexpr size_t kNamed = 5;
    std::string names;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) names += (i ? ", '" : "'") + keys[i] + "'";
    if (keys.size() > kNamed) names += " and " + std::to_string(keys.size() - kNamed) + " more";
    log_.error("saved state: " + file_.string() + " holds values that are not an int, float or text (" +
               names + "), perhaps from a newer version; they are left in the file unread");
}

void SavedState::mergeRows(std::vector<StoredRow>& rows) {
    if (eraseAllPending_) return;  // they are about to be deleted
    entries_.reserve(entries_.size() + rows.size());
    // Changes made before the file could be read are newer than what it holds.
    for (auto& row : rows) entries_.try_emplace(makeKey(std::move(row.key)), Entry{std::move(row.value)});
}

bool SavedState::writeChanges() {
    if (!db_.begin()) return false;
    if ((eraseAllPending_ || rewriteAll_) && !db_.eraseAll()) return false;
    if (rewriteAll_) {
        for (const auto& [key, entry] : entries_) {
            if (entry.value.index() != 0 && !db_.put(key.text, entry.value)) return false;
        }
    } else {
        for (const Slot* s : dirtyEntries_) {
            bool erased = s->second.value.index() == 0;
            if (!(erased ? db_.erase(s->first.text) : db_.put(s->first.text, s->second.value))) return false;
        }
    }
    return db_.commit();
}

void SavedState::settle() {
    for (Slot* s : dirtyEntries_) {
        s->second.dirty = false;
        if (s->second.value.index() == 0) entries_.erase(entries_.find(s->first));
    }
    dirtyEntries_.clear();
    eraseAllPending_ = false;
    rewriteAll_ = false;
}

bool SavedState::fail(std::string what) {
    // A lasting failure (disk full) would otherwise log the same line every second.
    if (what != lastFailure_) log_.error("saved state: " + what);
    lastFailure_ = std::move(what);
    return false;
}

}  // namespace engine
