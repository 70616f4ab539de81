// The dictionary that travels as two lists.
#include "game/stocking/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Collects the text of Error lines so a test can compare them exactly; other levels are dropped.
// The sink keeps a pointer to this object, so a Capture must stay where it was built while its log
// is in use.
struct Capture {
    engine::Log log;
    std::vector<std::string> errors;
    Capture() {
        log.addSink([this](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        });
    }
};

TEST(SerializableDictionary, RoundTripsThroughItsListsAndALaterKeyWins) {
    Capture c;
    SerializableDictionary<std::string, int> d;
    d.Add("Puppy", 2);
    d.Add("Kitten", 1);
    d.Add("Puppy", 5);  // replaces
    d.OnBeforeSerialize();
    // The lists come out in key order, not in the order of adding, and values[i] belongs to
    // keys[i].
    EXPECT_EQ(d.keys, (std::vector<std::string>{"Kitten", "Puppy"}));
    EXPECT_EQ(d.values, (std::vector<int>{1, 5}));

    SerializableDictionary<std::string, int> back;
    // Kitten is listed twice: 1 is stored first, then 9 replaces it, so three entries make two
    // keys.
    back.keys = {"Kitten", "Puppy", "Kitten"};
    back.values = {1, 5, 9};
    back.OnAfterDeserialize(c.log);
    int v = 0;
    ASSERT_TRUE(back.TryGetValue("Kitten", v));
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(back.ContainsKey("Puppy"));
    EXPECT_FALSE(back.TryGetValue("Parrot", v));
    EXPECT_TRUE(back.Remove("Puppy"));
    EXPECT_FALSE(back.Remove("Puppy"));
    EXPECT_EQ(back.Count(), 1u);
    back.Clear();
    EXPECT_EQ(back.Count(), 0u);
    EXPECT_TRUE(c.errors.empty());
}

TEST(SerializableDictionary, ListsOfDifferentLengthsLogTheErrorAndLeaveItEmpty) {
    Capture c;
    SerializableDictionary<int, std::string> d;
    // This entry must vanish too: a failed load leaves nothing of the earlier contents behind.
    d.Add(1, "kept before");
    d.keys = {1, 2, 3};
    d.values = {"a", "b"};
    d.OnAfterDeserialize(c.log);
    EXPECT_EQ(c.errors, std::vector<std::string>{"The number of keys must match the number of values."});
    EXPECT_EQ(d.Count(), 0u);
    EXPECT_FALSE(d.ContainsKey(1));
}

}  // namespace
}  // namespace game
