// Typed reads, erasing and exact round trips through the file.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/state/saved_state.h"
#include "tests/engine/state/state_test_files.h"

namespace engine {
namespace {

using testing::TempFolder;
using Type = SavedState::ValueType;

// One way of filling a store and what each typed reader must then return for key. Where a reader
// cannot use the stored type, the expected value is that reader's default.
struct ReadCase {
    const char* what;
    std::function<void(SavedState&)> write;
    const char* key;
    Type type;
    std::int32_t asInt;  // reads are made with the defaults -1, -2.5 and "def"
    float asFloat;
    std::string asString;
};

// The expected numbers show which reads convert: an int reads as a float (42 gives 42.f), but a
// float does not read as an int (12.5 gives the default -1). Empty text and zero count as stored
// values, so they must not fall back to the defaults.
const ReadCase readCases[] = {
    {"int, also read as a float", [](SavedState& s) { s.setInt("Coins", 42); }, "Coins", Type::Int, 42, 42.f,
     "def"},
    {"float", [](SavedState& s) { s.setFloat("Cash", 12.5f); }, "Cash", Type::Float, -1, 12.5f, "def"},
    {"text", [](SavedState& s) { s.setString("Name", "Rex"); }, "Name", Type::String, -1, -2.5f, "Rex"},
    {"empty text is a value", [](SavedState& s) { s.setString("Note", ""); }, "Note", Type::String, -1, -2.5f,
     ""},
    {"int zero is a value", [](SavedState& s) { s.setInt("Day", 0); }, "Day", Type::Int, 0, 0.f, "def"},
    {"missing key", [](SavedState&) {}, "Coins", Type::None, -1, -2.5f, "def"},
    {"keys are case-sensitive", [](SavedState& s) { s.setInt("coins", 7); }, "Coins", Type::None, -1, -2.5f,
     "def"},
    {"a later set of another type replaces the value",
     [](SavedState& s) {
         // One key holds one value whatever its type: after the text is set, the int reader gives
         // its default and not the old 3.
         s.setInt("Level", 3);
         s.setString("Level", "three");
     },
     "Level", Type::String, -1, -2.5f, "three"},
    {"erased key",
     [](SavedState& s) {
         s.setInt("Coins", 5);
         s.erase("Coins");
     },
     "Coins", Type::None, -1, -2.5f, "def"},
    {"set again after erase",
     [](SavedState& s) {
         s.setInt("Coins", 5);
         s.erase("Coins");
         s.setFloat("Coins", 0.25f);
     },
     "Coins", Type::Float, -1, 0.25f, "def"},
};

// Runs every reader on the same key. The defaults are unlike any stored value in the table, so a
// fallback cannot be mistaken for a real read.
void expectReads(const SavedState& s, const ReadCase& c) {
    EXPECT_EQ(s.typeOf(c.key), c.type);
    EXPECT_EQ(s.has(c.key), c.type != Type::None);
    EXPECT_EQ(s.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(s.getFloat(c.key, -2.5f), c.asFloat);
    EXPECT_EQ(s.getString(c.key, "def"), c.asString);
}

// Runs the same checks on the live store and on one loaded from the file, so a type that gets lost
// in storage shows up as a difference between the two.
TEST(SavedState, ReadsGiveTheStoredTypeOrTheDefaultBeforeAndAfterReopen) {
    for (const auto& c : readCases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Log log;
        {
            SavedState s(dir / "saved_state.db", log);
            c.write(s);
            expectReads(s, c);
            // Makes a failed write stop the test here instead of showing up as wrong reads after
            // reopening.
            ASSERT_TRUE(s.flush());
        }
        SavedState reopened(dir / "saved_state.db", log);
        expectReads(reopened, c);
    }
}

TEST(SavedState, DefaultsOfTheReadersAreZeroAndEmpty) {
    TempFolder dir;
    Log log;
    SavedState s(dir / "saved_state.db", log);
    s.setString("Name", "Rex");
    // Name exists but holds a text, so the number readers fall back just as they do for a missing
    // key.
    EXPECT_EQ(s.getInt("Name"), 0);
    EXPECT_EQ(s.getFloat("Name"), 0.f);
    EXPECT_EQ(s.getString("Missing"), "");
}

TEST(SavedState, AValueOfAnotherTypeIsReportedOnceNamingTheKeyAndWhatItHolds) {
    TempFolder dir;
    Log log;
    CaptureSink capture(log);
    SavedState s(dir / "saved_state.db", log);
    s.setString("Level", "three");
    s.setInt("Cash", 1500);
    s.setFloat("FLevel", 2.5f);
    EXPECT_EQ(s.getInt("Level", 1), 1);
    // The repeat is deliberate: it returns the default again but must not add a second error for
    // Level.
    EXPECT_EQ(s.getInt("Level", 1), 1);
    EXPECT_EQ(s.getFloat("Cash"), 1500.f) << "a whole number under a float key is that number";
    EXPECT_EQ(s.getInt("FLevel", 7), 7);
    // Cash was already read as a float without an error, so its one report comes from this read.
    EXPECT_EQ(s.getString("Cash", "none"), "none");
    EXPECT_EQ(s.getInt("Missing", 4), 4);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "saved key 'Level' holds a text, not an int"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "saved key 'FLevel' holds a float, not an int"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "saved key 'Cash' holds an int, not a text"));
    // One each for Level, FLevel and Cash.
    EXPECT_EQ(capture.count(LogLevel::Error), 3)
        << "once per key; a missing key or an int read as a float is no error";
    EXPECT_EQ(s.getString("Level"), "three") << "the value read wrongly is kept";
}

// getCount() limits what it returns to 0 up to a maximum. Its second argument is that maximum,
// unlike in getInt(), where it is the default.
TEST(SavedState, CountersOutsideTheirRangeAreReadClampedWithAnError) {
    TempFolder dir;
    Log log;
    CaptureSink capture(log);
    SavedState s(dir / "saved_state.db", log);
    s.setInt("TotalCBoxes", std::numeric_limits<std::int32_t>::max());
    s.setInt("multi", -3);
    s.setInt("Boxes", 12);
    // The stored 2147483647 is one above kMaxCount, so it is the smallest int that has to be
    // clamped at the top.
    EXPECT_EQ(s.getCount("TotalCBoxes"), SavedState::kMaxCount);
    EXPECT_EQ(s.getCount("multi", 10), 0);
    // 12 is above the limit of 10 given here and is clamped with an error. The next line reads the
    // same key without that limit and still gets 12, so clamping does not change what is stored.
    EXPECT_EQ(s.getCount("Boxes", 10), 10);
    EXPECT_EQ(s.getCount("Boxes"), 12);
    EXPECT_EQ(s.getCount("Missing"), 0);
    EXPECT_TRUE(capture.contains(LogLevel::Error,
                                 "saved counter 'TotalCBoxes' is 2147483647, outside 0..2147483646"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "saved counter 'multi' is -3"));
    // TotalCBoxes, multi and the limited read of Boxes; the missing counter reads as 0 without an
    // error.
    EXPECT_EQ(capture.count(LogLevel::Error), 3);
}

TEST(SavedState, EraseAndEraseAllReachTheFileAndKeysStaySorted) {
    TempFolder dir;
    Log log;
    auto file = dir / "saved_state.db";
    {
        SavedState s(file, log);
        for (const char* k : {"shelf/b", "shelf/a", "Cash", "shelf/c"}) s.setInt(k, 1);
        ASSERT_TRUE(s.flush());
        // Left unflushed, so the erase reaches the file only through the destructor at the end of
        // the block.
        s.erase("shelf/b");
        // Erasing a key that does not exist must do no harm.
        s.erase("never-set");
        EXPECT_EQ(s.keys("shelf/"), (std::vector<std::string>{"shelf/a", "shelf/c"}));
    }  // quitting flushes
    {
        SavedState s(file, log);
        EXPECT_EQ(s.keys(), (std::vector<std::string>{"Cash", "shelf/a", "shelf/c"}));
        // The erase is still pending when the writes below are made, so one flush has to apply
        // both in the right order: clearing the file after writing would lose shelf/a.
        s.eraseAll();
        EXPECT_TRUE(s.keys().empty());
        s.setInt("shelf/a", 2);  // a write after erase-all survives it
        s.setInt("Day", 4);
        // Set and erased between two flushes, so Day must not turn up in the file.
        s.erase("Day");
        ASSERT_TRUE(s.flush());
    }
    SavedState s(file, log);
    // Cash and shelf/c were in the file before eraseAll(), so their absence shows that the erase
    // was written and not just applied in memory.
    EXPECT_EQ(s.keys(), (std::vector<std::string>{"shelf/a"}));
    EXPECT_EQ(s.getInt("shelf/a"), 2);
}

TEST(SavedState, FloatsComeBackBitExactAndTextsByteExact) {
    // Values that a detour through decimal text or plain comparison could spoil: the sign of zero,
    // the smallest denormal, the limits, infinities and NaN bit patterns. 16777217 has no exact
    // float and is already rounded to 16777216 here.
    const float floats[] = {0.1f,
                            1.f / 3.f,
                            -0.f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::epsilon(),
                            16777217.f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u),  // NaN with a payload
                            std::bit_cast<float>(0xffc00001u)};
    // Quotes and SQL text would break a statement pasted together from strings. The embedded zero
    // byte needs the explicit length of 10, or the string would end after "nul".
    const std::string texts[] = {"it's \"quoted\" \\ and ;", "'); DROP TABLE kv; --", "ペットショップ 🐾 ñ",
                                 std::string("nul\0inside", 10), std::string(5000, 'x')};
    TempFolder dir;
    Log log;
    auto file = dir / "saved_state.db";
    {
        SavedState s(file, log);
        for (std::size_t i = 0; i < std::size(floats); ++i) s.setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) s.setString("t" + std::to_string(i), texts[i]);
        // The key itself has quotes and multi-byte characters, so keys are held to the same
        // standard as values.
        s.setString("clé \"🐾\"", "key");
        ASSERT_TRUE(s.flush());
    }
    SavedState s(file, log);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // Whole values such as 16777216 must come back as floats, not as ints.
        EXPECT_EQ(s.typeOf("f" + std::to_string(i)), Type::Float) << i;
        // Compared as bits, because NaN is unequal to itself and -0 equals 0 under ==.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.getFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    }
    for (std::size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(s.getString("t" + std::to_string(i)), texts[i]);
    EXPECT_EQ(s.getString("clé \"🐾\""), "key");
}

}  // namespace
}  // namespace engine
