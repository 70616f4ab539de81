#pragma once
// The names of the game's scenes, as the scene loads ask for them.
namespace game::scene_names {

inline constexpr const char* Splash = "Splash";
inline constexpr const char* PetShop = "PetShop";
inline constexpr const char* UiScreens = "UiScreens";
inline constexpr const char* GamePlay = "GamePlay";
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* spin_GamePlay = "spin_GamePlay";

}  // namespace game::scene_names
