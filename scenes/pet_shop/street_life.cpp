// Life on the street in front of the shop: passers-by on both sidewalks, each way with its route and
// the trigger at the route's end; a neighbour walking up and down the sidewalk; roaming pets.
#include "engine/animation/animator.h"
#include "engine/animation/path.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/appearance.h"
#include "game/customers/customer_at_main.h"
#include "game/customers/npc_move.h"
#include "game/customers/roaming_pets.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

/// The body the trigger at a route's end meets, and the player bumps into.
void addBody(engine::Object& person) {
    auto& body = person.add<engine::CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.8f;
    // The root stands at the feet, so the centre is half of the 1.8 height up and the capsule's
    // bottom rests at 0.
    body.center = {0, 0.9f, 0};
    body.bakedIntoNavigation = false;  // a walker is no obstacle of the mesh others walk on
    person.setLayer(layers::IgnoreRaycast);
}

// Reads the look once and returns a template whose builder dresses a figure with it. The builder
// captures colour and variant by value, because the table is gone once buildStreetLife returns.
engine::Template passerBy(const data::Json& j) {
    engine::Color shirt = data::colour(j.value("shirt", data::Json::array()));
    int variant = static_cast<int>(data::number(j, "variant", 0));
    return engine::Template(data::text(j, "name", "Passer-by"), [shirt, variant](engine::Object& root) {
        // The shop's own customers carry this tag too, and the tutorial's door volume goes by the
        // tag alone, so a passer-by's route has to stay clear of the space just inside the door.
        root.setTag("Customer");
        streetFigure(root, shirt, variant);
        addBody(root);
    });
}

// Each way gets its own route, spawner and end trigger, while templates, delay, speed and cap come
// from the shared table. The cap is set on each spawner: two ways at 10 have 10 each, not 10
// between them.
void buildPassersBy(engine::Object& street, const data::Json& table) {
    std::vector<engine::Template> templates;
    for (const auto& t : table.value("templates", data::Json::array()))
        if (t.is_object()) templates.push_back(passerBy(t));
    for (const auto& way : table.value("ways", data::Json::array())) {
        auto& o = street.createChild(data::text(way, "name", "Way"));
        auto& route = o.createChild("Route").add<engine::Route>();
        for (const auto& p : way.value("route", data::Json::array())) route.points.push_back(data::vec3(p));
        auto& spawner = o.add<game::CustomerAtMain>();
        spawner.customer = templates;
        spawner.cutomerRoute = route;
        spawner.spawnDelay = data::number(table, "spawnDelay", 5);
        spawner.walkSpeed = data::number(table, "walkSpeed", 1.3f);
        spawner.maxActiveCustomers = static_cast<int>(data::number(table, "maxActive", 10));

        auto& end = o.createChild("RouteEnd");
        end.setPosition(data::vec3(way.value("end", data::Json::array())));
        auto& volume = end.add<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {1, 2, 2};
        volume.bakedIntoNavigation = false;
        // A body of its own: the volume meets every walker, whether it has a body or not.
        end.add<engine::RigidBody>().isKinematic = true;
        // The trigger is tied to the spawner of its own way, so the two must be made in the same
        // pass.
        end.add<game::DestroyCustomerAtMain>().customerAtMain = spawner;
    }
}

void buildNeighbour(engine::Object& street, const data::Json& j) {
    std::vector<engine::Vec3> points;
    for (const auto& p : j.value("points", data::Json::array())) points.push_back(data::vec3(p));
    // The start position below is the first point, so with an empty list no neighbour is made.
    if (points.empty()) return;
    auto& walker = street.createChild(data::text(j, "name", "Neighbour"));
    walker.setPosition(points.front());
    streetFigure(walker, data::colour(j.value("shirt", data::Json::array())),
                 static_cast<int>(data::number(j, "variant", 0)));
    addBody(walker);
    auto& agent = walker.add<engine::NavAgent>();
    // Slightly wider than the 0.3 capsule, which leaves 5 cm between the body and what the agent
    // steers around.
    agent.setRadius(0.35f);
    agent.setAngularSpeed(360);
    auto& anim = walker.add<engine::Animator>();
    anim.addState("Walk", 1, true).rootMotionSpeed = data::number(j, "walkSpeed", 1.1f);
    auto& npc = walker.add<game::NpcMove>();
    npc.accuracy = data::number(j, "accuracy", 0.8f);
    npc.agent = agent;
    npc.anim = anim;
    // The points hang under the street, not under the walker: as its children they would move
    // along with it and keep their distance.
    auto& waypoints = street.createChild(walker.name() + "Points");
    for (size_t i = 0; i < points.size(); ++i) {
        auto& p = waypoints.createChild("Point" + std::to_string(i + 1));
        p.setPosition(points[i]);
        npc.points.emplace_back(p);
    }
}

void buildPet(engine::Object& street, const data::Json& j) {
    std::vector<engine::Vec3> loop;
    for (const auto& p : j.value("loop", data::Json::array())) loop.push_back(data::vec3(p));
    // A single point has no length to walk, and the duration below would come out as 0.
    if (loop.size() < 2) return;
    auto& pet = street.createChild(data::text(j, "name", "Pet"));
    pet.setPosition(loop.front());
    auto& path = pet.add<engine::PathAnimation>();
    // Restart begins again at the first point, so the line is closed to bring the pet back there
    // without a jump.
    path.path = engine::Polyline(loop, true);
    path.loop = engine::PathAnimation::Loop::Restart;
    // Time is length over speed: a 12 m loop at the default 0.8 takes 15 s. The floor of 0.1 keeps
    // a zero or negative speed from giving an endless or negative duration.
    path.duration = path.path.length() / std::max(0.1f, data::number(j, "speed", 0.8f));
    auto& model = pet.createChild("Model");
    engine::Vec3 size = data::vec3(j.value("size", data::Json::array()), {0.3f, 0.3f, 0.5f});
    // The path moves the pet's root along the ground; the model is raised by half its height, 0.15
    // at the default size, to stand on it.
    model.setLocalPosition({0, size.y / 2, 0});
    auto& shape = model.add<engine::Shape>();
    shape.kind = engine::ShapeKind::Capsule;
    shape.size = size;
    shape.color = data::colour(j.value("colour", data::Json::array()));
    dress(model, data::text(j, "model", "Puppy"));
    auto& anim = model.add<engine::Animator>();
    anim.addState("idle", 1, true);
    anim.addState("walk", 1, true);
    pet.add<game::RoamingPets>();
}

}  // namespace

// A missing "streetLife" section reads as an empty object: the StreetLife root is still made, but
// it stays without passers-by, neighbour or pets.
void buildStreetLife(Shop& shop) {
    data::Json table = data::table("shop.json", shop.world.log()).value("streetLife", data::Json::object());
    auto& street = shop.world.create("StreetLife");
    buildPassersBy(street, table.value("passersby", data::Json::object()));
    buildNeighbour(street, table.value("neighbour", data::Json::object()));
    for (const auto& pet : table.value("pets", data::Json::array()))
        if (pet.is_object()) buildPet(street, pet);
}

}  // namespace scenes::pet_shop
