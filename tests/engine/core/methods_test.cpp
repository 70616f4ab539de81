/*
 * Exercises calling a component's operations by name with loosely typed values. A Till publishes
 * its operations through ENGINE_METHODS, and the fixture fetches that list, picks an entry by name
 * and lets the test call invoke() with BoundValue arguments. The tests follow such a call from the
 * described parameter and result types, through conversion into C++ arguments and back, to the
 * BadArguments error for values that do not fit. The Till stores what reached it, and its run
 * counter shows whether an operation that changes it was entered.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

using engine::BoundValue;
using engine::ValueKind;

// Used as a parameter type that callers pass by number: Light is 0 and Dark is 1.
enum class Shade { Light, Dark };

class Crate : public engine::Component {
public:
    int amount = 0;
    ENGINE_INSPECT(Crate, amount)
};

class Till : public engine::Component {
public:
    int last = 0;
    float price = 0;
    std::string name;
    engine::Object* placed = nullptr;
    Crate* crate = nullptr;
    Shade shade = Shade::Light;
    // Raised by the operations that change the till, so zero after a refused call means their
    // bodies were not entered. The const operations, Held and Home leave it alone.
    int runs = 0;

    // The last parameter is unnamed and unused, yet it still counts as an argument: a call must
    // supply four values.
    void Take(int amount, float unitPrice, const std::string& product, bool) {
        last = amount, price = unitPrice, name = product, ++runs;
    }
    float Total() const { return static_cast<float>(last) * price; }
    // A reference parameter refuses null, while the pointer in Fill accepts it. The tests rely on
    // this difference.
    void Place(engine::Object& at) { placed = &at, ++runs; }
    void Fill(Crate* into) { crate = into, ++runs; }
    void Tint(Shade s) { shade = s, ++runs; }
    Crate* Held() { return crate; }
    engine::Object& Home() { return object(); }
    bool IsOpen() const { return true; }
    int Count(const Crate& c) const { return c.amount; }

    ENGINE_INSPECT(Till, last)
    ENGINE_METHODS(Till, Take, Total, Place, Fill, Tint, Held, Home, IsOpen, Count)
};

// Members are built in declaration order, so the world must stay first: the objects and components
// below are created in it and held by reference.
struct BoundMethods : ::testing::Test {
    engine::World world;
    engine::Object& tillObject = world.create("Till");
    Till& till = tillObject.add<Till>();
    engine::Object& crateObject = world.create("Crate");
    Crate& crate = crateObject.add<Crate>();
    engine::Object& bare = world.create("Bare");

    // Asks the till for a fresh list on each call and returns a copy of the matching entry. An
    // unknown name records a test failure and yields an empty method, which must not be invoked.
    engine::BoundMethod method(std::string_view name) {
        engine::BoundMethods all;
        till.methods(all);
        for (auto& m : all)
            if (m.name == name) return m;
        ADD_FAILURE() << "no method " << name;
        return {};
    }
};

TEST_F(BoundMethods, TheListNamesEachOperationWithItsParameterAndResultTypes) {
    engine::BoundMethods all;
    till.methods(all);
    std::vector<std::string> names;
    for (auto& m : all) names.emplace_back(m.name);
    // The list keeps the order in which ENGINE_METHODS names the operations, so reordering the
    // macro arguments breaks this check.
    EXPECT_EQ(names, (std::vector<std::string>{"Take", "Total", "Place", "Fill", "Tint", "Held", "Home",
                                               "IsOpen", "Count"}));

    auto take = method("Take");
    ASSERT_EQ(take.parameters.size(), 4u);
    std::vector<std::string_view> types;
    for (auto& p : take.parameters) types.push_back(p.type);
    // Both int and float have readable names here: int stays "int" because whole numbers are
    // checked more strictly, while float is "number".
    EXPECT_EQ(types, (std::vector<std::string_view>{"int", "number", "text", "boolean"}));
    EXPECT_EQ(take.result.kind, ValueKind::None);
    EXPECT_EQ(method("Total").result.type, "number");
    // A component type is described by its class name, whether it is a parameter or a result. A
    // plain engine object is just "object".
    EXPECT_EQ(method("Fill").parameters.at(0).type, "Crate");
    EXPECT_EQ(method("Place").parameters.at(0).kind, ValueKind::Object);
    EXPECT_EQ(method("Held").result.type, "Crate");
    EXPECT_EQ(method("Home").result.type, "object");
}

TEST_F(BoundMethods, ArgumentsReachTheOperationAndResultsComeBack) {
    // Numbers travel as double, so 3.0 becomes the int 3 and 2.5 the float price. Total then gives
    // 3 * 2.5 = 7.5.
    std::vector<BoundValue> args{3.0, 2.5, std::string("Goldfish"), true};
    EXPECT_TRUE(std::holds_alternative<std::monostate>(method("Take").invoke(args)));
    EXPECT_EQ(till.last, 3);
    EXPECT_EQ(till.name, "Goldfish");
    EXPECT_EQ(std::get<double>(method("Total").invoke({})), 7.5);
    EXPECT_EQ(std::get<bool>(method("IsOpen").invoke({})), true);

    method("Place").invoke(std::vector<BoundValue>{&bare});
    EXPECT_EQ(till.placed, &bare);
    // The caller passes the object, and the call looks up the Crate component on it. Held does the
    // reverse and hands back the owning object.
    method("Fill").invoke(std::vector<BoundValue>{&crateObject});
    EXPECT_EQ(till.crate, &crate);
    EXPECT_EQ(std::get<engine::Object*>(method("Held").invoke({})), &crateObject)
        << "a component as its object";
    method("Fill").invoke(std::vector<BoundValue>{static_cast<engine::Object*>(nullptr)});
    EXPECT_EQ(till.crate, nullptr) << "a pointer takes null";
    EXPECT_EQ(std::get<engine::Object*>(method("Held").invoke({})), nullptr);
    EXPECT_EQ(std::get<engine::Object*>(method("Home").invoke({})), &tillObject);
    crate.amount = 4;
    // The int result 4 comes back as a double, the one number type that BoundValue carries.
    EXPECT_EQ(std::get<double>(method("Count").invoke(std::vector<BoundValue>{&crateObject})), 4);
    method("Tint").invoke(std::vector<BoundValue>{1.0});
    EXPECT_EQ(till.shade, Shade::Dark);
}

TEST_F(BoundMethods, ArgumentsThatDoNotFitAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* method;
        std::vector<BoundValue> args;
        // Only a part of the message, searched for inside the full text, so several rows can leave
        // out the range that follows.
        const char* error;
    };
    const std::string text = "x";
    // Typed as an object pointer so that the rows hold a null object rather than an empty value.
    engine::Object* null = nullptr;
    // The numeric rows sit at the edges: 2147483648 and -2147483649 are one step outside int, and
    // 1e39 is finite as a double but above the largest float, about 3.4e38.
    const Case cases[] = {
        {"Take", {3.0, 2.5, text}, "it takes 4 argument(s), not 3"},
        {"Total", {1.0}, "it takes 0 argument(s), not 1"},
        {"Take", {3.5, 2.5, text, true}, "argument 1 must be a whole number in [-2147483648, 2147483647]"},
        {"Take", {2147483648.0, 2.5, text, true}, "argument 1 must be a whole number"},
        {"Take", {-2147483649.0, 2.5, text, true}, "argument 1 must be a whole number"},
        {"Take", {text, 2.5, text, true}, "argument 1 must be a whole number"},
        {"Take", {3.0, 1e39, text, true}, "argument 2 must be a finite number"},
        {"Take", {3.0, std::numeric_limits<double>::infinity(), text, true}, "argument 2 must be a finite"},
        {"Take", {3.0, std::nan(""), text, true}, "argument 2 must be a finite"},
        {"Take", {3.0, 2.5, 4.0, true}, "argument 3 must be a text"},
        {"Take", {3.0, 2.5, text, 1.0}, "argument 4 must be true or false"},
        {"Place", {null}, "argument 1 must name an object, not null"},
        {"Place", {text}, "argument 1 must be an object path"},
        {"Fill", {&bare}, "argument 1 must name an object with a Crate ('Bare' has none)"},
        {"Tint", {1e10}, "argument 1 must be a whole number"},
        {"Count", {null}, "argument 1 must name an object, not null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        try {
            method(c.method).invoke(c.args);
            ADD_FAILURE() << "no error";
        } catch (const engine::BadArguments& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // Checked once after all rows, since they share one till: a single refused call that still
    // reached Take, Place, Fill or Tint would leave a count here.
    EXPECT_EQ(till.runs, 0);
}

}  // namespace
