#pragma once
// The main menu template "Menus/MainMenu" (root tag "MainMenu"): the title, the cash, "Play",
// "Inventory" and "Settings"; the row "RateUs", "OnAndroidTextSharingClick", "MoreGames",
// "PrivacyPolicy", "Quit"; the ad buttons "VireoAd", "Interstitial", "QuilloReward",
// "VireoRewardAd"; the first-launch privacy notice ("PrivacyNotice", closed with "Close") and
// the hidden exit question ("ExitPanel", "Yes" and "No").
namespace mordane
{

class GameObject;

void RegisterMainMenuTemplate();
GameObject* BuildMainMenu();

} // namespace mordane
