#pragma once
// The battle scene's screens: the coin counter, the buy and card buttons, the notice of a new unit
// level, the win and lose screens, the level's coin total, and the camera shake.
#include "engine/core/component.h"
#include "engine/render/shape.h"
#include "engine/ui/widgets.h"

namespace game {

/// Shake strength added to a trauma that decays with time and moves the camera by smooth noise.
class StressReceiver : public engine::Component {
public:
    float _trauma = 0;
    engine::Vec3 _lastPosition, _lastRotation;
    float TraumaExponent = 1;
    engine::Vec3 MaximumAngularShake{5, 5, 5};
    engine::Vec3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};
    ENGINE_INSPECT(StressReceiver, _trauma, _lastPosition, _lastRotation, TraumaExponent, MaximumAngularShake,
                   MaximumTranslationShake)
    ENGINE_METHODS(StressReceiver, InduceStress)

    void InduceStress(float Stress);

protected:
    void update() override;
};

/// Two-dimensional smooth (Perlin) noise in 0 ... 1.
float perlinNoise(float x, float y);

class Gunfire_UI : public engine::Component {
public:
    inline static engine::Handle<Gunfire_UI> instance;
    engine::Handle<StressReceiver> receiver;
    engine::Handle<engine::Object> new_character_monster_panel, card_panel, ingame, winpanel, lose_panel;
    engine::Handle<engine::Object> btn_monster_, btn_warrior_;
    engine::Handle<engine::Text> txt_mmoney, txt_coin_monster, txt_coin_warrior;
    /// Says which level is played, and when the last formation is played again.
    engine::Handle<engine::Text> level_nbr_txt;
    bool isDoubleCoins = false, isWarrior = false, isMonster = false;
    engine::Handle<engine::Object> scroll_monster, scroll_warrior;
    engine::Handle<engine::Image> line_monster, line_warrior;
    int total_coin_in_level = 0;
    engine::Handle<engine::ParticleEffect> confetti;
    ENGINE_INSPECT(Gunfire_UI, receiver, new_character_monster_panel, card_panel, ingame, winpanel,
                   lose_panel, btn_monster_, btn_warrior_, txt_mmoney, txt_coin_monster, txt_coin_warrior,
                   level_nbr_txt, isDoubleCoins, isWarrior, isMonster, total_coin_in_level)
    ENGINE_METHODS(Gunfire_UI, spin_Wmanage_coins_start, spin_Wshow_win, spin_Wshow_lose, spin_Wbtn_retry,
                   spin_Wbtn_next, spin_Wcalcul_total_coin_in_level, spin_Wincrease_money, MoneyUpdate, Shake,
                   spin_W_vibrate, spin_Wshow_panel_new_character_monster,
                   spin_Wshow_panel_new_character_warrior, spin_Wbtn_show_monsters, spin_Wbtn_show_warriors,
                   spin_Wbtn_open_card_panel, spin_Wbtn_close_card_panel, spin_Wbtn_open_gift_panel,
                   spin_Wbtn_close_gift_panel, spin_Wbtn_open_setting,
                   spin_Wbtn_close_new_character_monster_panel, spin_Wbtn_close_new_character_warrior_panel,
                   spin_Wbtn_add_warrior, addnewwheelads_button, spin_Wbtn_add_monster_ads,
                   spin_Wbtn_add_warrior_ads, spin_Wbtn_fight, skip_button, spin_Wbtn_home)

    static constexpr float kWinDelay = 2.5f;
    static constexpr float kLoseDelay = 1.5f;

    void spin_Wmanage_coins_start();
    void spin_Wshow_win();
    void spin_Wshow_lose();
    void spin_Wbtn_retry();
    void spin_Wbtn_next();
    void spin_Wcalcul_total_coin_in_level(int nbr);
    void spin_Wincrease_money(int nbr);
    void MoneyUpdate();
    void Shake(float stress);
    void spin_W_vibrate();
    void spin_Wshow_panel_new_character_monster();
    void spin_Wshow_panel_new_character_warrior();
    void spin_Wbtn_show_monsters();
    void spin_Wbtn_show_warriors();
    void spin_Wbtn_open_card_panel();
    void spin_Wbtn_close_card_panel();
    void spin_Wbtn_open_gift_panel();
    void spin_Wbtn_close_gift_panel();
    void spin_Wbtn_open_setting();
    void spin_Wbtn_close_new_character_monster_panel();
    void spin_Wbtn_close_new_character_warrior_panel();
    void spin_Wbtn_add_warrior();
    void addnewwheelads_button();
    void spin_Wbtn_add_monster_ads();
    void spin_Wbtn_add_warrior_ads();
    void spin_Wbtn_fight();
    void skip_button() {}
    /// The way out of the battle scene, back to the start screen.
    void spin_Wbtn_home();

protected:
    void awake() override { instance = engine::Handle<Gunfire_UI>(*this); }
    void start() override;

private:
    engine::Routine showAfter(float seconds, engine::Handle<engine::Object> panel);
    void refreshBuyButtons();
};

}  // namespace game
