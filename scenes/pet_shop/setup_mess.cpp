// The mess a new shop starts with, one piece per count of its set-up task: a dirt pile just inside the
// door (cleaned with the Clean button), trash bags near the entrance (picked up and binned) and dirty
// patches of floor (mopped). A game whose tutorial is finished starts clean.
#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/shape.h"
#include "game/stocking/box_description.h"
#include "game/stocking/scene_helpers.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

// The outline cleanables keep while not targeted; the hub turns it green while they are looked at.
constexpr engine::Color kTargetYellow{1, 235.f / 255.f, 4.f / 255.f, 1};
constexpr engine::Color kDirt{0.36f, 0.25f, 0.16f, 1};
constexpr engine::Color kTrashBag{0.12f, 0.14f, 0.12f, 1};
constexpr engine::Color kMud{0.45f, 0.4f, 0.33f, 0.8f};

/// One kind of mess: where its first piece lies, how far apart further pieces lie, and its body.
struct Mess {
    const char* name;
    int task;          ///< the set-up task it counts for
    const char* tag;   ///< what the pick-up ray tells it by
    const char* kind;  ///< its Naming: what the hub counts on completion
    engine::Vec3 first;
    engine::Vec3 spacing;
    engine::Vec3 size;
    engine::Color colour;
};

constexpr Mess kMess[] = {
    {"DirtPile", 2, "pile", "paper", {-1.8f, 0.06f, 0.7f}, {-0.8f, 0, 0}, {0.6f, 0.12f, 0.5f}, kDirt},
    {"TrashBag", 3, "dirt", "trash", {-2.6f, 0.15f, 1.6f}, {-0.6f, 0, 0}, {0.3f, 0.3f, 0.3f}, kTrashBag},
    {"MuddyFloor", 4, "pocha", "floor", {-2.2f, 0.01f, 3.4f}, {0, 0, 1.4f}, {1.2f, 0.02f, 1}, kMud},
};

/// How many pieces a task needs, as the task panel counts it.
int needed(const data::Json& tasks, int task) {
    if (!tasks.is_array() || task >= static_cast<int>(tasks.size())) return 0;
    return std::max(1, data::integer(tasks[static_cast<size_t>(task)], "count", 1));
}

void buildPiece(engine::Object& parent, const Mess& m, int n) {
    auto& o = solidBlock(parent, m.name + std::to_string(n), m.first + m.spacing * static_cast<float>(n),
                         m.size, m.colour);
    o.setTag(m.tag);
    o.setLayer(layers::Items);
    o.add<game::Naming>().Tag = m.kind;
    o.add<engine::Outline>().outlineColor = kTargetYellow;
    if (std::string_view(m.kind) != "trash") return;
    // Trash is carried and binned like a box: it needs a body to throw and a record to fly into the bin.
    o.add<engine::RigidBody>().mass = 1;
    o.add<game::BoxDescription>().BoxType = "Trash";
}

}  // namespace

void buildSetupMess(Shop& shop) {
    auto& mess = shop.site.createChild("SetupMess");
    data::Json tasks = data::table("tasks.json", shop.world.log()).value("setup", data::Json::array());
    for (const Mess& m : kMess)
        for (int n = 0; n < needed(tasks, m.task); ++n) buildPiece(mess, m, n);
    // The set-up of a finished game is done without them.
    engine::Handle<engine::Object> h(mess);
    shop.setup.StartCompleted.addListener([h] {
        if (h) h->setActive(false);
    });
}

}  // namespace scenes::pet_shop
