// The two sound players with a clip for every click number and every named sound.
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

namespace {
// Each player sits on a child object of its own, so a looping clip and a click can sound together.
// With playOnAwake off, a player stays silent until something starts it.
engine::AudioSource& source(engine::Object& parent, std::string name) {
    auto& s = parent.createChild(std::move(name)).add<engine::AudioSource>();
    s.playOnAwake = false;
    return s;
}
}  // namespace

game::SoundManager& buildSoundPlayers(engine::World& world) {
    data::Json table = data::table("sounds.json", world.log());

    auto& players = world.create("SoundManager");
    auto& sm = players.add<game::SoundManager>();
    auto& music = source(players, "Music");
    music.clip = data::clip(table.value("music", data::Json::object()));
    music.loop = true;
    sm.musicAudioSource = music;
    sm.buttonClick = source(players, "ButtonClick");
    auto& typing = source(players, "Typing");
    typing.clip = data::clip(table.value("typing", data::Json::object()));
    typing.loop = true;
    sm.TypingSource = typing;
    sm.GenericAudioSource = source(players, "Generic");
    for (const auto& click : table.value("clicks", data::Json::array())) {
        int number = data::integer(click, "number", -1);
        // The number is used as an index below, so an entry without one (read as -1) or with a
        // negative one is dropped.
        if (number < 0) continue;
        // Entries may come in any order: number 4 on an empty list grows it to 5, leaving 0 to 3
        // blank until their own entries fill them. A repeated number keeps the last clip.
        if (static_cast<int>(sm.clip.size()) <= number) sm.clip.resize(static_cast<size_t>(number) + 1);
        sm.clip[static_cast<size_t>(number)] = data::clip(click);
    }

    auto& named = world.spawn<game::MBG_SoundManager>("MBG_SoundManager");
    for (const auto& entry : table.value("named", data::Json::array()))
        named.sounds.push_back({data::text(entry, "name"), data::clip(entry), {}});
    return sm;
}

}  // namespace scenes::pet_shop
