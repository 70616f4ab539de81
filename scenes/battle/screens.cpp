/*
 * Builds the battle's interface as one tree of objects under a canvas and ties it to the scripts
 * that drive it. buildScreens makes the Gunfire_UI script first, then adds each panel in turn,
 * stores handles to its parts in script fields and hangs clicks on script methods or small
 * lambdas. The helpers above it build the repeated or larger pieces, and toggle is shared with the
 * start screen. Order matters in places, because some children are reached by position or by
 * walking the children made so far. Once the build ends, the code here runs again only through
 * listeners.
 */
#include "scenes/battle/screens.h"

#include "engine/physics/collider_2d.h"
#include "engine/state/store.h"
#include "game/battle/cards.h"
#include "game/battle/level_roster.h"
#include "game/battle/spin_prize.h"
#include "game/battle/start_screen.h"
#include "game/core/saved_keys.h"
#include "scenes/battle/battle.h"
#include "scenes/ui.h"

namespace scenes::battle {

namespace {

using engine::Color;
using engine::Handle;

/// A card: its image, the name (0), the level (1), the figure's colour (2) and the lock overlay (3).
engine::Object& card(engine::Object& list, std::string name, int index, Color colour,
                     const std::string& title) {
    // Five cards to a row, 270 apart, with rows 300 apart. Integer division picks the row: index 7
    // is column 2 of row 1, so x = -540 + 540 = 0 and y = 120 - 300 = -180.
    float x = -540 + static_cast<float>(index % 5) * 270, y = 120 - static_cast<float>(index / 5) * 300;
    auto& image =
        ui::image(list, std::move(name), {ui::kCentre, {x, y}, {240, 270}}, {0.95f, 0.93f, 0.88f, 1});
    // Just the level 1 card starts unlocked: its image is enabled and its lock is hidden below.
    // The other cards start with the image disabled and the lock showing.
    image.setEnabled(index == 0);
    auto& o = image.object();
    ui::text(o, "Name", {ui::kTop, {0, -30}, {230, 40}}, title, 28).color = Color::black();
    ui::text(o, "Level", {ui::kBottom, {0, 30}, {230, 40}}, "Level " + std::to_string(index + 1), 28).color =
        Color::black();
    ui::image(o, "Figure", {ui::kCentre, {0, 0}, {120, 120}}, colour);
    // The overlay has the card's own size, so it covers the name, level and figure. It must stay
    // the fourth child made here, since it is reached as child 3 below.
    ui::image(o, "Lock", {ui::kCentre, {0, 0}, {240, 270}}, kLock).object().createChild("Mark");
    if (index == 0) o.child(3)->setActive(false);
    return o;
}

/// A bar of five coin factors side by side (x2, x3, x5, x4, x2) over which a pointer sweeps, centred
/// above the middle of `screen`; each band is named `prefix` and its factor.
engine::Object& factorBar(engine::Object& screen, std::string name, const std::string& prefix) {
    constexpr Color kBands[] = {{0.3f, 0.6f, 0.95f, 1},
                                {0.55f, 0.8f, 0.3f, 1},
                                {0.95f, 0.75f, 0.15f, 1},
                                {0.95f, 0.5f, 0.2f, 1},
                                {0.3f, 0.6f, 0.95f, 1}};
    const char* factors[] = {"2", "3", "5", "4", "2"};
    // Six edges bound five bands of unequal width. Band 1 runs from -160 to -52, so it is 108 wide
    // and centred on -106. Its image is drawn 104 wide, which leaves a gap of 4 between
    // neighbours.
    const float edges[] = {-250, -160, -52, 57, 165, 250};
    auto& bar = ui::rect(screen, std::move(name), {ui::kCentre, {0, 90}, {500, 90}});
    for (int i = 0; i < 5; ++i) {
        float width = edges[i + 1] - edges[i];
        // The object's name carries the factor, so the lose screen gets zones called "3" or "5"
        // and the win screen "Bandx3" or "Bandx5". The two x2 bands share one name, so a lookup by
        // name can't tell them apart.
        auto& band = ui::image(bar, prefix + factors[i],
                               {ui::kCentre, {(edges[i] + edges[i + 1]) / 2, 0}, {width - 4, 80}}, kBands[i]);
        ui::text(band.object(), "Factor", {ui::kCentre, {0, 0}, {width, 60}}, std::string("x") + factors[i],
                 40)
            .color = Color::black();
    }
    return bar;
}

/// The coin bonus of the lose screen: a needle sweeping over zones named by their factor; taking it
/// pays the battle's coins times the factor under the needle.
void buildCoinBonus(engine::Object& screen) {
    auto& bar = factorBar(screen, "BonusBar", "");
    // This has to run before the needle is added, while the bar's children are the five zones
    // alone; otherwise the needle would get a zone collider too. Each collider takes the drawn
    // size of its band, so the gaps of 4 remain between them.
    for (engine::Object* zone : bar.children()) {
        zone->add<engine::BoxCollider2D>().size = zone->get<engine::UiRect>()->size;
    }
    auto& needle = ui::image(bar, "Needle", {ui::kCentre, {-245, 70}, {30, 60}}, Color::white());
    auto& sweep = needle.object().add<game::NeedleSweep>();
    sweep.speed = 360;
    // The limits lie just inside the bar's edges at -250 and 250. With the tip reaching 3 to
    // either side, its far ends come to -248 and 248, which is where the outer zones end.
    sweep.min = -245;
    sweep.max = 245;
    // The needle sits 70 above the bar's middle and the tip 70 below the needle, so the tip
    // travels along the centre line of the zones. It is 6 wide against gaps of 4, so it touches at
    // least one zone wherever the needle stops.
    auto& tip = ui::rect(needle.object(), "Bonus", {ui::kCentre, {0, -70}, {6, 40}});
    auto& trigger = tip.add<engine::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {6, 40};
    auto& bonus = tip.add<game::BonusScript>();
    // The reward text hangs on the screen and not on the bar, so it stays visible when the bar is
    // hidden by the listener below.
    bonus.updatereward = ui::text(screen, "BonusReward", {ui::kCentre, {0, -50}, {800, 70}}, "", 48);
    auto& take = ui::button(screen, "TakeBonus", {ui::kCentre, {0, -150}, {320, 100}}, "Take bonus", kBuy);
    take.onClick.addListener(Handle<game::BonusScript>(bonus), &game::BonusScript::ButtonClick);
    // The listeners capture handles and test them before use, so they do nothing if the object is
    // gone by the time the event comes.
    bonus.Fast.addListener([t = Handle<engine::Object>(take.object())] {
        if (t) t->setActive(false);
    });
    // Hiding the bar also hides the needle and the tip that carries the bonus script, as both are
    // below it in the tree.
    bonus.UpdateSetter.addListener([b = Handle<engine::Object>(bar)] {
        if (b) b->setActive(false);
    });
}

}  // namespace

engine::Object& toggle(engine::Object& parent, std::string name, engine::Vec2 at, const std::string& label) {
    // The button's own label is left empty because the visible words come from the On and Off
    // texts.
    auto& b = ui::button(parent, std::move(name), {ui::kCentre, at, {340, 90}}, "");
    auto& o = b.object();
    // The label made by the builder is the first child; the on and off pictures come first.
    if (engine::Object* l = o.find("Label")) l->setSiblingIndex(2);
    auto& on = ui::text(o, "On", {ui::kCentre, {0, 0}, {330, 80}}, label + ": on", 36);
    auto& off = ui::text(o, "Off", {ui::kCentre, {0, 0}, {330, 80}}, label + ": off", 36);
    // The two moves fix the order that callers rely on. From Label, On, Off the first gives On,
    // Label, Off and the second On, Off, Label. Both texts are left active here, so showing the
    // right one is up to the script that holds the button.
    on.object().setSiblingIndex(0);
    off.object().setSiblingIndex(1);
    return o;
}

// Builds all the battle screens for a controller and a stress receiver that already exist. The
// controller's levels_list must be filled before this call, because its size is read once to word
// the level text. The scripts and listeners keep handles to both objects, and the caller's
// references are not needed after the return.
void buildScreens(engine::World& world, game::MiniBoss_Scontroller& controller, game::StressReceiver& stress,
                  const data::Json& table) {
    auto& canvas = ui::canvas(world, "Screens", 0);
    auto& screen = canvas.add<game::Gunfire_UI>();
    Handle<game::Gunfire_UI> ui(screen);
    Handle<game::MiniBoss_Scontroller> control(controller);
    screen.receiver = stress;

    auto& coins =
        ui::image(canvas, "CoinsBg", {ui::kTopLeft, {30, -30}, {320, 90}, {0, 1}}, ui::kPanelColour);
    ui::image(coins.object(), "CoinIcon", {ui::kLeft, {50, 0}, {56, 56}}, {1, 0.84f, 0.1f, 1});
    screen.txt_mmoney = ui::text(coins.object(), "Coins", {ui::kCentre, {35, 0}, {220, 80}}, "0K", 48);
    // The stored level counts from zero and the text from one. Past the last formation the text
    // says which one is repeated: with 10 templates, a stored 9 reads "Level 10" and a stored 12
    // reads "Level 13 (formation 10 again)". With no templates the addition is left out.
    int level = world.service<engine::Store>().getInt(game::keys::level_general);
    int templates = static_cast<int>(controller.levels_list.size());
    std::string levelText = "Level " + std::to_string(level + 1);
    if (templates > 0 && level >= templates)
        levelText += " (formation " + std::to_string(templates) + " again)";
    screen.level_nbr_txt = ui::text(canvas, "LevelText", {ui::kTop, {0, -60}, {1000, 70}}, levelText, 52);

    // In battle: buy, cards, settings, fight.
    auto& ingame = ui::rect(canvas, "InGame", {ui::kCentre, {0, 0}, {1920, 1080}});
    // The battle buttons share this parent, so the script can show or hide them together through
    // one handle.
    screen.ingame = ingame;
    auto& buyMonster =
        ui::button(ingame, "BuyMonster", {ui::kBottom, {-330, 40}, {300, 120}, {0.5f, 0}}, "Monster", kBuy);
    screen.btn_monster_ = buyMonster.object();
    screen.txt_coin_monster =
        ui::text(buyMonster.object(), "Price", {ui::kBottom, {0, 18}, {280, 40}}, "4", 30);
    // Lifts the caption by 20 to make room for the price at the bottom of the button. The lookup
    // isn't tested, so it relies on ui::button naming its caption "Label".
    buyMonster.object().find("Label")->setLocalPosition({0, 20, 0});
    buyMonster.onClick.addListener(control, &game::MiniBoss_Scontroller::spin_Wadd_monster_to_scene);
    buyMonster.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_add_warrior);  // the "deploy" sound
    auto& buyWarrior =
        ui::button(ingame, "BuyWarrior", {ui::kBottom, {330, 40}, {300, 120}, {0.5f, 0}}, "Archer", kBuy);
    screen.btn_warrior_ = buyWarrior.object();
    screen.txt_coin_warrior =
        ui::text(buyWarrior.object(), "Price", {ui::kBottom, {0, 18}, {280, 40}}, "4", 30);
    buyWarrior.object().find("Label")->setLocalPosition({0, 20, 0});
    // As with the monster button, the controller gets the purchase and the interface script gets a
    // second listener on the same click.
    buyWarrior.onClick.addListener(control, &game::MiniBoss_Scontroller::spin_Wadd_warrior_to_scene);
    buyWarrior.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_add_warrior);
    auto& fight = ui::button(ingame, "Fight", {ui::kBottom, {0, 40}, {300, 130}, {0.5f, 0}}, "FIGHT", kFight);
    fight.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_fight);
    fight.onClick.addListener(control, &game::MiniBoss_Scontroller::spin_Wfight);
    // A third listener shakes the screen and hides the button, so one battle can't be started
    // twice by clicking again.
    fight.onClick.addListener([ui, f = Handle<engine::Object>(fight.object())] {
        if (ui) ui->Shake(0.35f);
        if (f) f->setActive(false);
    });
    auto& cardsBtn =
        ui::button(ingame, "Cards", {ui::kTopRight, {-30, -30}, {200, 90}, {1, 1}}, "Cards", kGrey);
    cardsBtn.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_open_card_panel);
    auto& settingsBtn =
        ui::button(ingame, "Settings", {ui::kTopRight, {-250, -30}, {220, 90}, {1, 1}}, "Settings", kGrey);

    // Cards: which unit levels are unlocked.
    auto& cards = ui::panel(canvas, "CardPanel", {1500, 860}, false);
    screen.card_panel = cards;
    auto& monsterTab =
        ui::button(cards, "MonstersTab", {ui::kTop, {-170, -40}, {300, 80}, {0.5f, 1}}, "Monsters", kGrey);
    auto& warriorTab =
        ui::button(cards, "WarriorsTab", {ui::kTop, {170, -40}, {300, 80}, {0.5f, 1}}, "Archers", kGrey);
    screen.line_monster =
        ui::image(cards, "MonsterLine", {ui::kTop, {-170, -125}, {300, 8}}, {1, 0.9f, 0.2f, 1});
    screen.line_warrior =
        ui::image(cards, "WarriorLine", {ui::kTop, {170, -125}, {300, 8}}, {1, 0.9f, 0.2f, 1});
    // The panel starts on the monsters tab: the line under the archers tab is off and, below, the
    // archers list is inactive. The two must agree, or the underlined tab would not match the
    // cards shown.
    screen.line_warrior->setEnabled(false);
    monsterTab.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_show_monsters);
    warriorTab.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_show_warriors);
    auto& monsterList = ui::rect(cards, "MonsterCards", {ui::kCentre, {0, -40}, {1400, 700}});
    auto& warriorList = ui::rect(cards, "WarriorCards", {ui::kCentre, {0, -40}, {1400, 700}});
    warriorList.setActive(false);
    screen.scroll_monster = monsterList;
    screen.scroll_warrior = warriorList;
    auto& monsterCards = monsterList.add<game::MiniBoss_WheelMonster>();
    auto& warriorCards = warriorList.add<game::MBG_Warrior>();
    // The lists are filled in level order, so entry i holds the card of level i + 1. The colour
    // comes from the same stats as the player's figures, which keeps card and unit alike.
    for (int i = 0; i < game::kTopMonsterLevel; ++i)
        monsterCards.list_monster_cards.emplace_back(card(monsterList, "Card" + std::to_string(i + 1), i,
                                                          monsterStats(table, i + 1).colour, "Monster"));
    for (int i = 0; i < game::kTopWarriorLevel; ++i)
        warriorCards.list_warrior_cards.emplace_back(card(warriorList, "Card" + std::to_string(i + 1), i,
                                                          warriorStats(table, i + 1).colour, "Archer"));
    ui::button(cards, "Close", {ui::kTopRight, {-20, -20}, {90, 90}, {1, 1}}, "X", kGrey)
        .onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_close_card_panel);

    // The notice of a new monster level, with a picture per level from 2 up.
    auto& notice = ui::panel(canvas, "NewMonsterPanel", {700, 600}, false);
    screen.new_character_monster_panel = notice;
    ui::text(notice, "Title", {ui::kTop, {0, -50}, {650, 70}}, "New monster unlocked!", 48);
    auto& pictures = notice.add<game::MBG_Swheel>();
    // Level 1 gets no picture, so the list is shifted by two: the picture of level lv is entry lv
    // - 2, for example entry 3 for level 5. All of them start hidden and the right one has to be
    // switched on when the notice opens.
    for (int lv = 2; lv <= game::kTopMonsterLevel; ++lv) {
        auto& pic = ui::image(notice, "Level" + std::to_string(lv), {ui::kCentre, {0, 10}, {220, 220}},
                              monsterStats(table, lv).colour);
        ui::text(pic.object(), "Text", {ui::kBottom, {0, -40}, {400, 50}},
                 "Monster level " + std::to_string(lv), 36);
        pic.object().setActive(false);
        pictures.list_monsters.emplace_back(pic.object());
    }
    ui::button(notice, "Close", {ui::kBottom, {0, 40}, {260, 90}, {0.5f, 0}}, "Great!")
        .onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_close_new_character_monster_panel);

    // Settings: sound, vibration, leave.
    auto& settings = ui::panel(canvas, "SettingPanel", {700, 620}, false);
    ui::text(settings, "Title", {ui::kTop, {0, -50}, {650, 70}}, "Settings", 48);
    auto& setting = settings.add<game::MBG_Setting>();
    // Gives the settings script access to the battle. The start screen builds the same kind of
    // panel without this field.
    setting.gamecontroller_script = control;
    engine::Object& snd = toggle(settings, "Sound", {0, 110}, "Sound");
    engine::Object& vib = toggle(settings, "Vibration", {0, -10}, "Vibration");
    setting.btn_snd = snd;
    setting.btn_vibra = vib;
    Handle<game::MBG_Setting> set(setting);
    snd.get<engine::Button>()->onClick.addListener(set, &game::MBG_Setting::spin_Wbtn_sound);
    vib.get<engine::Button>()->onClick.addListener(set, &game::MBG_Setting::spin_Wbtn_vibration);
    ui::button(settings, "Leave", {ui::kBottom, {-160, 40}, {280, 90}, {0.5f, 0}}, "Leave", kGrey)
        .onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_home);
    ui::button(settings, "Close", {ui::kBottom, {160, 40}, {280, 90}, {0.5f, 0}}, "Close")
        .onClick.addListener(set, &game::MBG_Setting::spin_Wbtn_close);
    Handle<engine::Object> settingsPanel(settings);
    // Hidden once its children and listeners are in place; the settings button shows it again.
    settingsPanel->setActive(false);
    settingsBtn.onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_open_setting);
    // The script's own listener is added first, and this second one is what makes the panel
    // active.
    settingsBtn.onClick.addListener([settingsPanel] {
        if (settingsPanel) settingsPanel->setActive(true);
    });

    // Win: the prize wheel, its claim, the next level, and no thanks after a moment.
    auto& win = ui::panel(canvas, "WinPanel", {1100, 760}, false);
    screen.winpanel = win;
    ui::text(win, "Title", {ui::kTop, {0, -50}, {1000, 80}}, "You win!", 72).color = {1, 0.9f, 0.2f, 1};
    auto& wheel = factorBar(win, "PrizeWheel", "Bandx");
    auto& prize = wheel.add<game::MiniBoss_SpinPrize>();
    auto& pointer = ui::image(wheel, "Pointer", {ui::kCentre, {0, 70}, {30, 60}}, Color::white());
    prize.arrow = pointer.object();
    // The pointer starts over the middle of the bar, in the x5 band from -52 to 57, and its limits
    // keep it inside the outer edges at -250 and 250. Unlike the lose screen's bar, this one is
    // given no colliders, only the pointer and its range.
    prize.speed_arrow = 420;
    prize.min_dist_arrow = -245;
    prize.max_dist_arrow = 245;
    prize.coin_text = ui::text(win, "Reward", {ui::kCentre, {0, -20}, {800, 70}}, "", 48);
    Handle<game::MiniBoss_SpinPrize> wheelHandle(prize);
    auto& claim = ui::button(win, "Claim", {ui::kCentre, {0, -130}, {320, 100}}, "Claim", kBuy);
    claim.onClick.addListener(wheelHandle, &game::MiniBoss_SpinPrize::spin_Wbutton_Claim);
    prize.claim_btn = claim.object();
    ui::button(win, "Next", {ui::kBottom, {170, 40}, {300, 100}, {0.5f, 0}}, "Next level")
        .onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_next);
    auto& noThanks =
        ui::button(win, "NoThanks", {ui::kBottom, {-170, 40}, {300, 100}, {0.5f, 0}}, "No thanks", kGrey);
    noThanks.onClick.addListener(wheelHandle, &game::MiniBoss_SpinPrize::spin_Wbutton_NoThanks);
    // Starts hidden; the prize script holds the handle it needs to bring the button up later.
    noThanks.object().setActive(false);
    prize.no_thanks_btn = noThanks.object();
    auto& confetti = win.createChild("Confetti").add<engine::ParticleEffect>();
    // Keeps the confetti from starting by itself when the win panel appears; it is played through
    // the handle stored in the screen script.
    confetti.playOnAwake = false;
    confetti.duration = 2;
    screen.confetti = confetti;

    auto& lose = ui::panel(canvas, "LosePanel", {1100, 760}, false);
    screen.lose_panel = lose;
    ui::text(lose, "Title", {ui::kTop, {0, -50}, {1000, 80}}, "You lose", 72).color = {1, 0.3f, 0.25f, 1};
    ui::text(lose, "Hint", {ui::kTop, {0, -140}, {1000, 60}},
             "Merge your units into stronger ones and try again", 34);
    // Adds the sweeping bonus bar to this panel, in the space between the hint and the retry
    // button.
    buildCoinBonus(lose);
    ui::button(lose, "Retry", {ui::kBottom, {0, 40}, {300, 100}, {0.5f, 0}}, "Retry")
        .onClick.addListener(ui, &game::Gunfire_UI::spin_Wbtn_retry);
}

}  // namespace scenes::battle
