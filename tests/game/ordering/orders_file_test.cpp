/*
 * Checks how pending orders are turned into compact JSON and back, first as strings through write
 * and parse, then as a file through save and load. Damage is handled at two levels: a file whose
 * structure cannot be read is moved aside and gives an empty queue, while a single order with a
 * bad quantity or an overlong name is dropped and the rest of the file still counts. Saving goes
 * through orders.json.tmp, so a failed save leaves the previous file readable. Each file test
 * works in the data directory of its own world.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/files.h"
#include "engine/testing/test_world.h"
#include "game/ordering/order.h"

namespace {

using game::Order;
namespace of = game::orders_file;

// The comparison is on the exact text, so the member order, quantity before Name, and the absence
// of spaces are part of the format.
TEST(OrdersFile, WritesTheCompactFormMembersInOrder) {
    EXPECT_EQ(of::write({{3, "Dog Food"}, {1, "Puppy"}}),
              R"({"orders":[{"quantity":3,"Name":"Dog Food"},{"quantity":1,"Name":"Puppy"}]})");
    EXPECT_EQ(of::write({}), R"({"orders":[]})");
}

TEST(OrdersFile, AnyNameRoundTrips) {
    // Quotes, backslashes and control characters need escaping, and the second name holds
    // multi-byte UTF-8. A quantity of 0 and an empty name are valid too and must not be dropped.
    std::vector<Order> orders{{2, "Say \"hi\"\\ \n\t"}, {1, "Kätzchen 🐱"}, {0, ""}};
    std::vector<Order> back;
    std::string error;
    ASSERT_TRUE(of::parse(of::write(orders), back, error)) << error;
    EXPECT_EQ(back, orders);
}

TEST(OrdersFile, SaveThenLoadAndAMissingFileWarns) {
    engine::testing::World w;
    auto file = w.dataDir() / "orders.json";
    // No file has been saved yet; that is an ordinary start, so it logs a warning and not an
    // error.
    EXPECT_TRUE(of::load(file, w->log()).empty());
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Warning, "File not found: " + file.string()));

    ASSERT_TRUE(of::save(file, {{3, "Puppy"}, {1, "Goldfish"}}, w->log()));
    std::string error;
    EXPECT_EQ(*engine::readWholeFile(file, error),
              R"({"orders":[{"quantity":3,"Name":"Puppy"},{"quantity":1,"Name":"Goldfish"}]})");
    EXPECT_EQ(of::load(file, w->log()), (std::vector<Order>{{3, "Puppy"}, {1, "Goldfish"}}));
    EXPECT_FALSE(std::filesystem::exists(w.dataDir() / "orders.json.tmp"));
}

TEST(OrdersFile, UnreadableOrWrongShapeIsMovedAsideAndTheQueueStartsEmpty) {
    // In turn: text cut off in the middle, an array at the top, orders that are not an array, a
    // quantity given as a string, a missing quantity, and an empty file.
    for (std::string bad :
         {"{\"orders\":[{\"quantity\":3,", "[1,2]", "{\"orders\":{}}",
          R"({"orders":[{"quantity":"3","Name":"Puppy"}]})", R"({"orders":[{"Name":"Puppy"}]})", ""}) {
        engine::testing::World w;
        auto file = w.dataDir() / "orders.json";
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before load reads it.
        std::ofstream(file) << bad;
        EXPECT_TRUE(of::load(file, w->log()).empty()) << bad;
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, file.string())) << bad;
        EXPECT_FALSE(std::filesystem::exists(file)) << bad;
        int moved = 0;
        // Just the prefix is compared, since the rest of the new name is not fixed here. Exactly
        // one such file means the damaged text was kept for inspection.
        for (auto& e : std::filesystem::directory_iterator(w.dataDir()))
            if (e.path().filename().string().starts_with("orders.json.broken-")) ++moved;
        EXPECT_EQ(moved, 1) << bad;
    }
}

TEST(OrdersFile, AQuantityOutOfRangeOrAHugeNameIsADamagedOrderDroppedWithTheFileNamedAndTheRestKept) {
    struct Case {
        std::string order;
        std::string error;
    };
    std::vector<Case> cases;
    // These quantities fail in different ways: too large, just past 999, negative, 2^64 and so one
    // too many for an unsigned 64-bit number, an exponent, and a fraction. They share one range
    // message.
    for (std::string quantity : {"99999999999", "1000", "-1", "18446744073709551616", "1e30", "2.5"})
        cases.push_back(
            {R"({"quantity":)" + quantity + R"(,"Name":"Goldfish"})", "of 'Goldfish' is outside 0..999"});
    const std::string huge(1 << 20, 'G');
    cases.push_back({R"({"quantity":1,"Name":")" + huge + R"("})",
                     "a name of 1048576 bytes (longer than " + std::to_string(of::kMaxNameBytes) + ")"});
    for (const Case& c : cases) {
        // Keeps a failure message short, as the huge name would otherwise print a megabyte.
        const std::string trace = c.order.substr(0, 40);
        engine::testing::World w;
        auto file = w.dataDir() / "orders.json";
        // The damaged order stands between two good ones, so reading must carry on after it. The
        // last one also shows that 999 is still accepted.
        std::ofstream(file) << R"({"orders":[{"quantity":2,"Name":"Puppy"},)" << c.order
                            << R"(,{"quantity":999,"Name":"Dog Food"}]})";
        EXPECT_EQ(of::load(file, w->log()), (std::vector<Order>{{2, "Puppy"}, {999, "Dog Food"}})) << trace;
        EXPECT_TRUE(
            w.log().contains(engine::LogLevel::Error, "a damaged order in " + file.string() + " is dropped"))
            << trace;
        EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, c.error)) << trace;
        // Holds for the huge name as well, so the log must shorten it and not copy 1048576 bytes.
        for (const auto& line : w.log().lines()) EXPECT_LT(line.text.size(), 1000u) << "a clipped name";
        EXPECT_TRUE(std::filesystem::exists(file)) << "the file is kept: " << trace;
    }
}

TEST(OrdersFile, AFailedSaveKeepsTheOldFile) {
    engine::testing::World w;
    auto file = w.dataDir() / "orders.json";
    ASSERT_TRUE(of::save(file, {{1, "Puppy"}}, w->log()));
    std::filesystem::create_directory(w.dataDir() / "orders.json.tmp");  // the temporary cannot be made
    EXPECT_FALSE(of::save(file, {{2, "Kitten"}}, w->log()));
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "cannot save the pending orders"));
    // The queue from the first save is still there; the failed one has neither emptied nor
    // half-written the file.
    EXPECT_EQ(of::load(file, w->log()), (std::vector<Order>{{1, "Puppy"}}));
}

}  // namespace
