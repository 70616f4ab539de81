#pragma once
// Small builders for the core's tests: each makes only the objects one behaviour needs, wired before
// they wake, as a saved scene would be.
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "engine/ui/widgets.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/sound_manager.h"

namespace game::testing {

inline engine::Store& store(engine::testing::World& w) { return w->service<engine::Store>(); }

/// Names of the clips every sound started, in order.
inline std::vector<std::string> playedClips(engine::testing::World& w) {
    std::vector<std::string> out;
    for (const auto& s : w->service<engine::Audio>().history()) out.push_back(s.clip);
    return out;
}

/// A click-sound player whose clip n is named "click<n>", n = 0..14.
inline SoundManager& makeSoundManager(engine::World& w) {
    engine::World::BuildScope scope(w);
    auto& o = w.create("SoundManager");
    auto& sm = o.add<SoundManager>();
    for (int i = 0; i <= 14; ++i) sm.clip.push_back({"click" + std::to_string(i), 0.2f});
    sm.buttonClick = o.createChild("ButtonClick").add<engine::AudioSource>();
    sm.GenericAudioSource = o.createChild("Generic").add<engine::AudioSource>();
    sm.TypingSource = o.createChild("Typing").add<engine::AudioSource>();
    sm.TypingSource->clip = {"typing", 1.f};
    sm.musicAudioSource = o.createChild("Music").add<engine::AudioSource>();
    sm.musicAudioSource->clip = {"music", 60.f};
    return sm;
}

/// The ledger with its HUD labels and the price panel's widgets.
inline LevelManager& makeLedger(engine::World& w) {
    engine::World::BuildScope scope(w);
    auto& o = w.create("LevelManager");
    auto& lm = o.add<LevelManager>();
    lm.Cash = o.createChild("Cash").add<engine::Text>();
    lm.level_txt = o.createChild("Level").add<engine::Text>();
    auto& bar = o.createChild("LevelBar").add<engine::Image>();
    bar.filled = true;
    bar.setFillAmount(0.5f);  // whatever the scene shows before the first frame
    lm.level_fillbar = bar;
    lm.day_txt = o.createChild("Day").add<engine::Text>();
    lm.task_txt = o.createChild("TaskText").add<engine::Text>();
    lm.TutorialPanel = o.createChild("TutorialPanel");
    auto& panel = o.createChild("SetPricePanel");
    panel.setActive(false);
    lm.SetPricePanel = panel;
    auto& img = panel.createChild("Picture");
    img.add<engine::UiRect>();
    lm.setPrice_img = img.add<engine::Image>();
    lm.Naming_txt = panel.createChild("Name").add<engine::Text>();
    lm.Cost_txt = panel.createChild("Cost").add<engine::Text>();
    lm.Profit_txt = panel.createChild("Profit").add<engine::Text>();
    lm.Profit2_txt = panel.createChild("Profit2").add<engine::Text>();
    lm.price_txt = panel.createChild("Price").add<engine::Text>();
    lm.MarketPrice_txt = panel.createChild("MarketPrice").add<engine::Text>();
    lm.setPrice_slider = panel.createChild("Slider").add<engine::Slider>();
    return lm;
}

/// A template that builds an empty object of that name.
inline engine::Template namedTemplate(std::string name) {
    return engine::Template(std::move(name), [](engine::Object&) {});
}

inline GameManager::ItemData item(const std::string& name, float price) {
    GameManager::ItemData d;
    d.itemImage = {name + "Picture", {170, 340}};
    d.itemPrefab = namedTemplate(name);
    d.delivery_Prefab = namedTemplate(name);
    d.categoryTag = "Food";
    d.Price = price;
    return d;
}

/// A controller holding only a catalog.
inline GameManager& makeCatalog(engine::World& w, std::vector<GameManager::ItemData> items) {
    engine::World::BuildScope scope(w);
    auto& gm = w.spawn<GameManager>("GameManager");
    gm.AllItemData = std::move(items);
    return gm;
}

}  // namespace game::testing
