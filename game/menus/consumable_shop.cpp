#include "game/menus/consumable_shop.h"

#include "game/menus/game_paused_menu_listener.h"
#include "game/menus/hud_menu_listener.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/weapon_shop_link.h"
#include "game/state/audio_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/ui/text.h"

namespace mordane
{
// From the scene itself: the scene number to load stays 1 when the player backs out of mission
// mode in the menus.
bool ConsumableShop::InLevel()
{
    return SceneManager::ActiveSceneName() != names::kMainMenuScene;
}

void ConsumableShop::Start()
{
    Time::timeScale = 0.0f;
    ShowCash(cashText.Get());
    ShowCount(CountLabel());
    Opened();
}

void ConsumableShop::Sell(int money)
{
    const ShopTerms& terms = Terms();
    const ShopPack* pack = nullptr;
    for (const ShopPack& p : terms.packs)
    {
        if (p.price == money)
        {
            pack = &p;
            break;
        }
    }
    if (pack == nullptr)
    {
        // Selling nothing must not take cash or claim a payment.
        Log::Error(std::string(terms.panelPath) + ": a buy button asks " + std::to_string(money) +
                   ", which is no pack's price; nothing sold");
        return;
    }
    if (PlayerPrefs::GetInt(prefkeys::kTotalCash, 0) < money)
    {
        Say(kNotEnoughCash, kNotEnoughCashSeconds);
        return;
    }
    PlayMenuSound(clips::kButtonClick);
    {
        // Goods and cash in one step: a run cut short never keeps the one without the other.
        PrefsTransaction sale;
        PlayerPrefs::SetInt(terms.countKey, PlayerPrefs::GetInt(terms.countKey, 0) + pack->count);
        PlayerPrefs::SetInt(prefkeys::kTotalCash, PlayerPrefs::GetInt(prefkeys::kTotalCash, 0) - money);
    }
    ShowCash(cashText.Get());
    ShowCount(CountLabel());
    PackSold(pack->count);
    RefreshScreenBelow();
    Say(kPaymentSuccessfull, kPaymentSeconds);
}

void ConsumableShop::Close()
{
    // The pause screen below keeps the level stopped.
    Time::timeScale = GameObject::FindWithTag(names::kPausedMenu) != nullptr ? 0.0f : 1.0f;
    PlayMenuSound(clips::kBack);
    if (GameObject* panel = GameObject::FindWithTag(Terms().panelTag))
    {
        Destroy(panel);
    }
}

void ConsumableShop::Say(const char* message, float seconds)
{
    StopAllCoroutines();
    StartCoroutine(ShowDialogue(message, seconds));
}

Coroutine ConsumableShop::ShowDialogue(std::string message, float seconds)
{
    GameObject* panel = _DialoguePanel.Get();
    if (panel == nullptr)
    {
        co_return;
    }
    panel->SetActive(true);
    if (Text* text = panel->GetComponentInChildren<Text>(true))
    {
        text->text = std::move(message);
    }
    // Game time is stopped while the shop is open.
    co_await WaitForSecondsRealtime{seconds};
    if (GameObject* shown = _DialoguePanel.Get())
    {
        shown->SetActive(false);
    }
}

void ConsumableShop::ShowCash(Text* label) const
{
    if (label != nullptr)
    {
        label->text = std::to_string(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0));
    }
}

void ConsumableShop::ShowCount(Text* label) const
{
    if (label != nullptr)
    {
        label->text = std::to_string(PlayerPrefs::GetInt(Terms().countKey, 0));
    }
}

void ConsumableShop::RefreshScreenBelow()
{
    const ShopTerms& terms = Terms();
    if (!InLevel())
    {
        ShowCount((WeaponShopLink::Get().*terms.weaponShopCount).Get());
        ShowCash(WeaponShopLink::Get().TotalCash.Get());
        return;
    }
    if (HudMenuListener* hud = HudMenuListener::Instance())
    {
        (hud->*terms.refreshHud)();
    }
    // Opened from the pause screen: its cash figure is the one the player sees next.
    if (GameObject::FindWithTag(names::kPausedMenu) != nullptr)
    {
        if (GamePausedMenuListener* pause = GamePausedMenuListener::Instance())
        {
            pause->UpdateCashStatus();
        }
    }
}

} // namespace mordane
