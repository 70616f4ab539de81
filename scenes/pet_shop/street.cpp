// The street in front of the shop: the walking route from one street end to the other, and the
// customers the controller's spawn runs send along it.
#include "engine/render/shape.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

void streetFigure(engine::Object& root, engine::Color shirt, int variant) {
    auto& body = root.createChild("Body");
    body.setLocalPosition({0, 0.9f, 0});
    auto& shape = body.add<engine::Shape>();
    shape.kind = engine::ShapeKind::Capsule;
    shape.size = {0.5f, 1.8f, 0.5f};
    shape.color = shirt;
    dressCustomer(root, variant);
}

void buildStreet(Shop& shop) {
    data::Json table = data::table("shop.json", shop.world.log());
    auto& street = shop.world.create("Street");
    auto& route = street.createChild("CustomerRoute").add<engine::Route>();
    for (const auto& p : table.value("route", data::Json::array())) route.points.push_back(data::vec3(p));
    shop.gm.cutomerRoute = route;

    data::Json customers = table.value("customers", data::Json::object());
    engine::Vec3 streetEnd = route.points.empty() ? engine::Vec3{} : route.points.front();
    int variant = 0;
    for (const auto& c : customers.value("templates", data::Json::array())) {
        if (!c.is_object()) continue;
        // A customer starts at the street end, in the table's shirt colour and a look of its own.
        engine::Color shirt = data::colour(c.value("shirt", data::Json::array()));
        shop.gm.Customer.emplace_back(data::text(c, "name", "Customer"),
                                      [streetEnd, shirt, v = variant++](engine::Object& root) {
                                          root.setPosition(streetEnd);
                                          root.setTag("Customer");
                                          streetFigure(root, shirt, v);
                                      });
    }
    for (const auto& v : customers.value("startPositions", data::Json::array()))
        if (v.is_number()) shop.gm.startingPosValue.push_back(v.get<float>());
    shop.gm.spawnDelay = data::number(customers, "spawnDelay", 1);
    shop.gm.minCustomers = data::integer(customers, "minCustomers", 1);
    shop.gm.maxCustomers = data::integer(customers, "maxCustomers", 3);
}

}  // namespace scenes::pet_shop
