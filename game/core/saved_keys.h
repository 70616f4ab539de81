#pragma once
// Every key the game keeps in the saved-state store, in one place, so that every component agrees on
// the exact text (keys are case-sensitive) and type. Families of keys are built by the functions at the
// end: a prefix joined directly to a field suffix, no separator, numbers in decimal without leading zeros.
#include <string>
#include <string_view>

namespace game::keys {

// ---- single keys of the shop (type, value when missing) ----
/// The pending delivery orders live beside the store, in this file of the data folder.
inline constexpr std::string_view OrdersFile = "orders.json";

inline constexpr std::string_view Cash = "Cash";                // float, 1500 in the shop scene
inline constexpr std::string_view Level = "Level";              // int, saved as 1 by the ledger when missing
inline constexpr std::string_view FLevel = "FLevel";            // float, 0: level-bar points 0..100
inline constexpr std::string_view Day = "Day";                  // int, 0 = Monday .. 6 = Sunday
inline constexpr std::string_view Currency = "Currency";        // int, the wallet's default key
inline constexpr std::string_view RewardPanel = "RewardPanel";  // int, 1 once the reward panel was offered
inline constexpr std::string_view Sound = "Sound";              // int, 1: sound effects on
inline constexpr std::string_view Music = "Music";              // int: music on (1) or off (0)
inline constexpr std::string_view Volume = "Volume";            // float, master volume
inline constexpr std::string_view Sensitivity = "Sensitivity";  // float, look sensitivity
inline constexpr std::string_view tuts = "tuts";                // int, present once the tutorial is done
inline constexpr std::string_view Tutorial = "Tutorial";        // int, 1 once stage 2 is complete
inline constexpr std::string_view taskno = "taskno";            // int, step of the main task chain
inline constexpr std::string_view tasking = "tasking";    // present: the main chain is off (never written)
inline constexpr std::string_view ShopName = "ShopName";  // text, the shop's name
inline constexpr std::string_view Logo = "Logo";          // int, logo chosen on the shop board
inline constexpr std::string_view LogoConfirmed = "LogoConfirmed";  // int, logo confirmed on the panel
inline constexpr std::string_view FirsTimeActive =
    "FirsTimeActive";                                       // int, 1 once name and logo were confirmed
inline constexpr std::string_view purchase = "purchase";    // int, present once the set-up purchase is made
inline constexpr std::string_view StoreName = "StoreName";  // present: tested by the menu (never written)
inline constexpr std::string_view energy = "energy";        // int, 100: delivery energy
inline constexpr std::string_view multi = "multi";          // int, 0: deliveries in a row
inline constexpr std::string_view PauseTime = "PauseTime";  // text, when the game was paused
// text, what "orders.json" must hold once the box just unloaded (or the order just paid) is written
// (present only between the store's flush and the file's rewrite; a start finishes the rewrite)
inline constexpr std::string_view OrdersAfterUnload = "OrdersAfterUnload";
inline constexpr std::string_view TotalCBoxes = "TotalCBoxes";  // int, number of the last shipment box
inline constexpr std::string_view Reward = "Reward";            // int, reward owed by the ad now showing

// ---- field suffixes of the key families ----
inline constexpr std::string_view price = "price";      // prefix: "price" + product name, float
inline constexpr std::string_view Pcost = "Pcost";      // number + "Pcost", float
inline constexpr std::string_view license = "license";  // number + "license", int
inline constexpr std::string_view BPosX = "BPosX", BPosY = "BPosY", BPosZ = "BPosZ";
inline constexpr std::string_view BRotationX = "BRotationX", BRotationY = "BRotationY",
                                  BRotationZ = "BRotationZ";
inline constexpr std::string_view BBoxType = "BBoxType";            // text
inline constexpr std::string_view BPlacesFilled = "BPlacesFilled";  // int
inline constexpr std::string_view BItemType = "BItemType";          // int
inline constexpr std::string_view Bavailable = "Bavailable";        // int, 1 while the box exists
inline constexpr std::string_view PosX = "PosX", PosY = "PosY", PosZ = "PosZ";
inline constexpr std::string_view RotationX = "RotationX", RotationY = "RotationY", RotationZ = "RotationZ";
inline constexpr std::string_view ShelfType = "ShelfType", PlacesFilled = "PlacesFilled",
                                  ItemType = "ItemType",
                                  ClothesType = "ClothesType";                     // int
inline constexpr std::string_view SetPrice = "SetPrice", UnitPrice = "UnitPrice";  // float
inline constexpr std::string_view occupied = "occupied";    // shelf number + shelf name + "occupied", int
inline constexpr std::string_view ItemName = "ItemName";    // shelf number + shelf name + "ItemName", text
inline constexpr std::string_view placed = "placed";        // stand space name + "placed", int
inline constexpr std::string_view tinvoices = "tinvoices";  // number + "tinvoices", int
inline constexpr std::string_view invoices = "invoices";    // number + "invoices", int
inline constexpr std::string_view Resources = "Resources";  // number + "Resources", int

// ---- the battle mini-game ----
inline constexpr std::string_view firsttime_genaral = "firsttime_genaral";
inline constexpr std::string_view level_general = "level_general";
inline constexpr std::string_view count_warrior = "count_warrior";
inline constexpr std::string_view count_monster = "count_monster";
inline constexpr std::string_view coin_warrior = "coin_warrior";
inline constexpr std::string_view coin_monster = "coin_monster";
inline constexpr std::string_view sound = "sound";
inline constexpr std::string_view vibration = "vibration";
inline constexpr std::string_view warrior_type = "warrior_type";  // + slot 0..14
inline constexpr std::string_view monster_type = "monster_type";  // + slot 0..14
inline constexpr std::string_view First = "First";
inline constexpr std::string_view coin = "coin";

// ---- families ----
inline std::string join(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}
inline std::string join(int number, std::string_view suffix) { return join(std::to_string(number), suffix); }
inline std::string join(int number, std::string_view name, std::string_view suffix) {
    return join(join(number, name), suffix);
}

/// "price" + product name: the selling price of a product.
inline std::string priceOf(std::string_view product) { return join(price, product); }

}  // namespace game::keys
