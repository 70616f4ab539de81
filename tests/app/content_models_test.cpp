// The shop's content against the client's model library: everything a player buys, stocks or
// serves has a model of its own, and every surface it names has a recipe; so has every battle unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/models/model.h"
#include "app/textures.h"
#include "engine/render/appearance.h"
#include "engine/render/shape.h"
#include "engine/testing/test_world.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/squad.h"
#include "game/battle/units.h"
#include "game/core/game_manager.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_at_main.h"
#include "game/customers/customer_manager.h"
#include "scenes/scenes.h"

namespace {

struct Dressing {
    std::vector<std::string> models;  // every model named in the copy, known or not
    // One message for each fault; empty when all that the copy names was found.
    std::vector<std::string> problems;
};

/// Builds a copy of the template and reads what its appearances name.
Dressing dressingOf(engine::World& w, const engine::Template& t) {
    Dressing d;
    // The appearances are read from a live copy, which stays in the world until the destroy below.
    engine::Object& copy = w.instantiate(t, {}, {});
    for (engine::Appearance* a : copy.getAllInChildren<engine::Appearance>(true)) {
        if (!a->object().get<engine::Shape>())
            d.problems.push_back("'" + a->object().name() + "' has an appearance but no shape to dress");
        if (!a->model.empty()) {
            // Noted before the lookup, so a caller can still compare the name when no such model
            // exists.
            d.models.push_back(a->model);
            // The variant is part of the lookup: a known name with an unknown variant is a problem
            // too.
            if (!client::models::findModel(a->model, a->variant))
                d.problems.push_back("no model '" + a->model + "'");
        }
        // An empty surface or model means that none is named, which is allowed and not looked up.
        if (!a->surface.empty() && !client::knownSurface(a->surface))
            d.problems.push_back("no surface '" + a->surface + "'");
    }
    // The result holds copies of the strings, so it stays valid once the object is gone.
    w.destroy(copy);
    return d;
}

TEST(ContentModels, EveryCatalogProductAndEveryCustomerTemplateHasAModel) {
    engine::testing::World w;
    scenes::registerAll(w.world());
    w->loadScene(scenes::kFirstScene);
    w.step(5);
    // The manager is reached through its static instance, which is read only after the shop scene
    // has been loaded and run.
    auto* gm = game::GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_FALSE(gm->AllItemData.empty());
    for (const auto& record : gm->AllItemData) {
        const std::string name = record.itemPrefab.name();
        Dressing placed = dressingOf(w.world(), record.itemPrefab);
        Dressing box = dressingOf(w.world(), record.delivery_Prefab);
        // This names the product once; the two loops below then add a failure for each problem and
        // do nothing when there are none.
        EXPECT_TRUE(placed.problems.empty() && box.problems.empty()) << name;
        for (const auto& p : placed.problems) ADD_FAILURE() << name << ": " << p;
        for (const auto& p : box.problems) ADD_FAILURE() << name << " box: " << p;
        // An animal is its own animal, not a stand-in; food comes in bags, stand kits flat-packed.
        std::string expected = record.categoryTag == "Food"             ? "FoodBag"
                               : name.find(" Kit") != std::string::npos ? "KitBox"
                                                                        : name;
        // The whole list is compared, so a second model fails as well as a wrong one. The category
        // is tested before the name: a Food product whose name contains " Kit" is still expected
        // to be a FoodBag.
        EXPECT_EQ(placed.models, std::vector<std::string>{expected}) << name;
        // The box may name other models too; one BoxLabel among them is enough.
        EXPECT_NE(std::find(box.models.begin(), box.models.end(), "BoxLabel"), box.models.end())
            << name << "'s box has no printed label";
    }
    auto* cm = game::CustomerManager::Instance.get();
    ASSERT_NE(cm, nullptr);
    // A copy of the manager's list, so that adding the passers-by below leaves the game's own list
    // as it was.
    std::vector<engine::Template> customers = cm->Customers_Prefabs;
    ASSERT_FALSE(customers.empty());
    customers.insert(customers.end(), gm->Customer.begin(), gm->Customer.end());  // and the passers-by
    for (auto* way : w->findComponents<game::CustomerAtMain>())
        customers.insert(customers.end(), way->customer.begin(), way->customer.end());
    // Distinct variants of the Customer model; two templates with the same variant count once.
    std::set<int> looks;
    for (const engine::Template& t : customers) {
        Dressing d = dressingOf(w.world(), t);
        for (const auto& p : d.problems) ADD_FAILURE() << t.name() << ": " << p;
        EXPECT_EQ(std::count(d.models.begin(), d.models.end(), "Customer"), 1) << t.name();
        // A second copy is needed because dressingOf returns only names and has destroyed its own,
        // while the check below compares live objects.
        engine::Object& copy = w->instantiate(t, {}, {});
        for (engine::Appearance* a : copy.getAllInChildren<engine::Appearance>(true)) {
            if (a->model != "Customer") continue;
            looks.insert(a->variant);
            // No shape of the figure shows beside the model: each visible one is the model's or covered.
            for (engine::Shape* shape : copy.getAllInChildren<engine::Shape>()) {
                const engine::Object* o = &shape->object();
                // A shape is accounted for when it sits on the appearance's own object or when
                // that object is listed in covers. Objects are compared by address, so both must
                // come from this same copy.
                bool covered = o == &a->object() || std::any_of(a->covers.begin(), a->covers.end(),
                                                                [o](const auto& h) { return h.get() == o; });
                EXPECT_TRUE(covered) << t.name() << ": '" << o->name() << "' shows beside the model";
            }
        }
        w->destroy(copy);
    }
    // With three prefabs in the manager's list, for example, at least three different variants
    // must have turned up among all the customers gone through.
    EXPECT_GE(looks.size(), cm->Customers_Prefabs.size()) << "customers look alike";
}

TEST(ContentModels, EveryBattleUnitIsDrawnAsTheModelOfItsKindAndLevelCoveringItsOtherShapes) {
    engine::testing::World w;
    scenes::registerAll(w.world());
    w->loadScene(game::kBattleScene);
    w.step(1);
    // Only surfaces are checked in this pass; the models follow figure by figure.
    for (engine::Appearance* a : w->findComponents<engine::Appearance>(true)) {
        if (!a->surface.empty()) {
            EXPECT_TRUE(client::knownSurface(a->surface)) << a->surface;
        }
    }
    auto cells = w->findComponents<game::MiniBoss_Scadre>(true);
    ASSERT_EQ(cells.size(), static_cast<size_t>(game::kBattleCells));
    // An ASSERT in here leaves only the lambda, so one bad figure does not stop the checks of the
    // others.
    auto check = [](engine::Object& figure, const std::string& expected) {
        engine::Appearance* look = nullptr;
        // With several appearances that name a model, the last one found is the one checked.
        for (engine::Appearance* a : figure.getAllInChildren<engine::Appearance>(true))
            if (!a->model.empty()) look = a;
        ASSERT_NE(look, nullptr) << figure.name();
        EXPECT_EQ(look->model, expected);
        EXPECT_NE(client::models::findModel(look->model), nullptr) << expected;
        // Only shapes under the child named "Model" have to be covered; shapes elsewhere in the
        // figure are not looked at.
        engine::Object* model = figure.find("Model");
        ASSERT_NE(model, nullptr);
        for (engine::Shape* shape : model->getAllInChildren<engine::Shape>(true)) {
            const engine::Object* o = &shape->object();
            bool covered = o == &look->object() || std::any_of(look->covers.begin(), look->covers.end(),
                                                               [o](const auto& h) { return h.get() == o; });
            EXPECT_TRUE(covered) << expected << ": '" << o->name() << "' shows beside the model";
        }
    };
    // The first and last cell stand for the whole board. Levels count from 1 and the lists from 0,
    // so list_dinosaurs[0] must be drawn as BattleMonster1.
    for (auto* cell : {cells.front(), cells.back()}) {
        for (size_t i = 0; i < cell->list_dinosaurs.size(); ++i)
            check(*cell->list_dinosaurs[i], "BattleMonster" + std::to_string(i + 1));
        for (size_t i = 0; i < cell->list_warriors.size(); ++i)
            check(*cell->list_warriors[i], "BattleArcher" + std::to_string(i + 1));
    }
    // The enemy's formations dress their units the same way.
    auto* controller = w->findComponent<game::MiniBoss_Scontroller>(true);
    ASSERT_NE(controller, nullptr);
    // The formations are templates, so each is built in the world for its units to be found, and
    // destroyed after its checks.
    for (const engine::Template& level : controller->levels_list) {
        engine::Object& copy = w->instantiate(level, {}, {});
        // The level is what follows the word in the object's name: "Monster3" loses its first
        // seven characters and gives BattleMonster3. A name shorter than the word would make
        // substr throw.
        for (auto* m : copy.getAllInChildren<game::wheel_Smonster>(true))
            check(m->object(), "BattleMonster" + m->object().name().substr(std::string("Monster").size()));
        for (auto* a : copy.getAllInChildren<game::wheel_Swarrior>(true))
            check(a->object(), "BattleArcher" + a->object().name().substr(std::string("Warrior").size()));
        w->destroy(copy);
    }
}

}  // namespace
