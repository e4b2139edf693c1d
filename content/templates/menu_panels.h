#pragma once
// The small panels over the menus and the levels, each a window over a dimmed backdrop:
// "Menus/QuitMenu" ("Yes", "No"), "Menus/PrivacyPolicy" ("Accept"), "Menus/MoreGamesPanel" (one
// "OpenGame(N)" a game of the store settings, "CloseMoreGames") and the level's more-options
// panel "Menus/OtherOptions" (root tag "OtherOptionsPanel": "NoAds", "OnAndroidTextSharingClick",
// "RateUs", "CloseOtherOptions", and its hidden message dialogue "DialogPanel").
namespace mordane
{

class GameObject;

void RegisterMenuPanelTemplates();
GameObject* BuildQuitMenu();
GameObject* BuildPrivacyPolicy();
GameObject* BuildMoreGamesPanel();
GameObject* BuildOtherOptions();

} // namespace mordane
