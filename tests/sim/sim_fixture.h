#pragma once
// A small scene for the session tests: a HUD with text and an image, buttons in every state, a
// slider, a text field, a rack of equally named slots and a ledger component that draws random
// numbers and saves them, so that steps have something to be deterministic about.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "sim/session.h"
#include "sim/temp_dir.h"

namespace simtest {

struct Sale {
    std::string product;
    float price = 0;
    ENGINE_RECORD(product, price)
};

class Ledger : public engine::Component {
public:
    float cashMoney = 1500;
    int LevelNo = 1;
    bool open = false;
    std::string shopName = "Pets";
    std::vector<int> prices{8, 15};
    std::vector<Sale> sales{{"Goldfish", 8.5f}};
    engine::Handle<engine::Text> Cash;
    engine::Handle<engine::Object> target;
    engine::Vec3 spot{1, 2, 3};
    int clicks = 0;

    void update() override;
    void Open() { ++clicks; }
    /// Pays in and answers the new balance; a negative amount pays out.
    float Deposit(float amount, const std::string& from);
    void Aim(engine::Object* at) { target = at; }
    ENGINE_INSPECT(Ledger, cashMoney, LevelNo, open, shopName, prices, sales, Cash, target, spot, clicks)
    ENGINE_METHODS(Ledger, Open, Deposit, Aim)
};

/// Records what the game reads of the input in each update: the "Horizontal" axis, the "Crouch"
/// button ("d" down, "h" held, "u" up) and the pointer's phase.
class InputProbe : public engine::Component {
public:
    float horizontal = 0;
    std::string crouch;
    std::string pointer;
    void update() override;
    ENGINE_INSPECT(InputProbe, horizontal, crouch, pointer)
};

/// Registers "Fixture" (the scene above) and "Empty".
void registerFixtureScenes(engine::World& world);

/// A session on the fixture scene in its own temporary folder.
struct FixtureSession {
    explicit FixtureSession(uint64_t seed = 1, sim::EyeFinder findEye = sim::findPlayerEye,
                            std::optional<engine::DateTime> clock = std::nullopt);
    sim::Json ask(const sim::Json& request) { return session->answer(request); }

    sim::TempDir dir;
    std::unique_ptr<sim::Session> session;
};

}  // namespace simtest
