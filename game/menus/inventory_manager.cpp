/*
 * Runs the weapon shop screen: it fills in a new profile, shows one store element at a time and
 * writes sales and loadout choices to PlayerPrefs. Browsing goes through Browse to
 * ShowStoreElement, which swaps the large displays and calls CheckBuyStatus to set the price, lock
 * and buttons from the profile. Index is the weapon on screen and OldIndex the one to hide, while
 * isBuy, set by CheckBuyStatus, decides whether Buy sells. Cash lives in the profile and
 * _TotalCash is a working copy, so Buy and the video reward read it afresh before changing it.
 */
#include "game/menus/inventory_manager.h"

#include "game/menus/menu_sounds.h"
#include "game/menus/scroll_view_auto_scroll.h"
#include "game/menus/timed_message.h"
#include "game/menus/weapon_shop_link.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"

#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_transaction.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mordane
{
namespace
{
bool Owned(int index)
{
    // A missing entry reads as 0, so a weapon the lock table does not list counts as locked.
    return PlayerPrefs::GetInt(prefkeys::PlayerLock(index), 0) == 1;
}

// Like the other widget helpers here, this does nothing when the handle is empty, so callers can
// pass widgets that were not wired.
void SetInteractable(const Handle<Button>& button, bool interactable)
{
    if (Button* b = button.Get())
    {
        b->interactable = interactable;
    }
}

void SetSprite(const Handle<Button>& button, const std::string& sprite)
{
    if (Button* b = button.Get())
    {
        b->SetSprite(sprite);
    }
}

// Shows or hides the object a wired widget sits on.
template <class T> void SetShown(const Handle<T>& widget, bool shown)
{
    if (T* w = widget.Get())
    {
        w->gameObject().SetActive(shown);
    }
}

void SetText(const Handle<Text>& label, const std::string& text)
{
    if (Text* t = label.Get())
    {
        t->text = text;
    }
}

void CloseShop(const char* next)
{
    if (GameObject* shop = GameObject::FindWithTag(names::kInventoryMenu))
    {
        Destroy(shop);
    }
    Instantiate(Resources::Load(next));
}
} // namespace

std::string PriceText(float price)
{
    // Whole prices are printed as integers because %g keeps six significant digits: 1234567 would
    // read 1.23457e+06. The 1e9 limit keeps the value well within long long before the cast;
    // anything larger goes to %g, as does a fraction such as 99.5, which reads "99.5".
    if (std::nearbyint(price) == price && std::fabs(price) < 1e9f)
    {
        return std::to_string(static_cast<long long>(price));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(price));
    return text;
}

void InventoryManager::Start()
{
    instance_ = Handle<InventoryManager>(this);
    Time::timeScale = 1.0f;
    // The first opening on a profile: the cash, the lock table (the first weapon owned), the last
    // weapon Buy was pressed on, the free grenade. Cut short half way, the lock table would own
    // nothing, so they are one step.
    PrefsTransaction firstOpening;
    if (!PlayerPrefs::HasKey(prefkeys::kTotalCash))
    {
        PlayerPrefs::SetInt(prefkeys::kTotalCash, kFirstRunCash);
    }
    if (!PlayerPrefs::HasKey(prefkeys::PlayerLock(0)))
    {
        for (int i = 0; i < LastIndex(); ++i)
        {
            PlayerPrefs::SetInt(prefkeys::PlayerLock(i), 0);
        }
        PlayerPrefs::SetInt(prefkeys::PlayerLock(0), 1);
    }
    if (!PlayerPrefs::HasKey(prefkeys::kSelectedPlayer))
    {
        PlayerPrefs::SetInt(prefkeys::kSelectedPlayer, 0);
    }
    // Set again only when the secondary-flagged weapon is shown.
    PlayerPrefs::SetInt(prefkeys::kSecondaryWeaponIndex, -1);
    // kFirstGranade records that the free grenade was given, so a player who has used it up does
    // not get another at the next opening.
    if (PlayerPrefs::GetInt(prefkeys::kFirstGranade, 0) == 0)
    {
        PlayerPrefs::SetInt(prefkeys::kTotalGranades, 1);
        PlayerPrefs::SetInt(prefkeys::kFirstGranade, 1);
    }
    _TotalCash = static_cast<float>(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0));
    SetText(totalGranadesText, std::to_string(PlayerPrefs::GetInt(prefkeys::kTotalGranades, 0)));
    SetText(totalMedikitsText, std::to_string(PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 0)));
    ShowCash();
    // The grenade and medikit shops write these after a sale made over this one.
    WeaponShopLink& link = WeaponShopLink::Get();
    link.TotalCash = TotalCash;
    link.totalGranadesText = totalGranadesText;
    link.totalMedikitsText = totalMedikitsText;
    PlacePreview();
    // Runs while firstOpening is still alive, so the writes CheckBuyStatus makes, such as the
    // first primary choice, fall within it too.
    ShowStoreElement();
}

// The preview is seen through the menu scene's camera: it stands where that camera looks.
void InventoryManager::PlacePreview()
{
    GameObject* stage = previewStage.Get();
    const Camera* camera = Camera::main();
    if (stage != nullptr && camera != nullptr)
    {
        stage->transform().SetPositionAndRotation(camera->transform().position(),
                                                  camera->transform().rotation());
    }
}

// After every update of the frame, so a (re)show earlier in the frame starts the bars from empty.
void InventoryManager::LateUpdate()
{
    fillRatio += Time::deltaTime;
    // An empty store gives a LastIndex of -1, so even Index 0 is out of range and nothing is read.
    if (Index < 0 || Index > LastIndex())
    {
        return;
    }
    const _StoreElementProperties& shown = StoreElements[static_cast<std::size_t>(Index)];
    // fillRatio counts seconds since the last CheckBuyStatus and is not capped itself; grown is.
    // With a Damage of 0.8 the bar stands at 0.2 after 0.25 s and holds at 0.8 from 1 s on.
    const float grown = std::min(fillRatio / kBarGrowSeconds, 1.0f);
    const std::pair<const Handle<Image>*, float> bars[] = {
        {&damageBar, shown.Damage},
        {&fireRateBar, shown.FireRate},
        {&clipSizeBar, shown.ClipSize},
        {&reloadTimeBar, shown.ReloadTime},
    };
    for (const auto& [bar, stat] : bars)
    {
        if (Image* image = bar->Get())
        {
            image->SetFillAmount(stat * grown);
        }
    }
}

void InventoryManager::OnDestroy()
{
    if (GameObject* stage = previewStage.Get())
    {
        Destroy(stage);
    }
}

void InventoryManager::Next()
{
    PlayMenuSound(clips::kButtonClick);
    Browse(Index == LastIndex() ? 0 : Index + 1);
}

void InventoryManager::Previous()
{
    PlayMenuSound(clips::kButtonClick);
    Browse(Index == 0 ? LastIndex() : Index - 1);
}

// A number outside the store still clicks but changes nothing. Picking the weapon already shown
// keeps its display up and restarts its bars.
void InventoryManager::ShowGun(int gunNumber)
{
    PlayMenuSound(clips::kButtonClick);
    Browse(gunNumber);
}

void InventoryManager::Buy()
{
    if (!isBuy)
    {
        PlayerPrefs::SetInt(prefkeys::kSelectedPlayer, Index);
        return;
    }
    // Another screen may have changed the cash since the shop opened (a consumable sale, a reward).
    _TotalCash = static_cast<float>(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0));
    const float price = StoreElements[static_cast<std::size_t>(Index)]._Price;
    if (_TotalCash < price)
    {
        Message("Not Enough Money!");
        return;
    }
    _TotalCash -= price;
    ShowCash();
    {
        // Paid for and owned in one step.
        PrefsTransaction purchase;
        // The profile holds whole cash, so what is left after a fractional price is rounded to the
        // nearest integer: 4000 less 99.75 is 3900.25, saved as 3900.
        PlayerPrefs::SetInt(prefkeys::kTotalCash, static_cast<int>(std::nearbyint(_TotalCash)));
        PlayerPrefs::SetInt(prefkeys::PlayerLock(Index), 1);
    }
    // Must follow the ownership write: CheckBuyStatus reads the lock back from the profile to take
    // down the price and the buy button, and clears isBuy so a second press does not charge again.
    ShowStoreElement();
    Message("Purchased!");
}

void InventoryManager::SetPrimaryWeapon()
{
    ChooseWeapon(true);
}

void InventoryManager::SetSecondaryWeapon()
{
    ChooseWeapon(false);
}

// Each slot has its own row of flags, one per weapon. The whole row is cleared before the shown
// weapon's flag is set, so one weapon at most holds the slot; the other slot's row is not touched.
void InventoryManager::ChooseWeapon(bool primary)
{
    PlayMenuSound(clips::kExtraButton);
    // Cut short half way, the loop would leave no weapon chosen.
    PrefsTransaction choice;
    for (int i = 0; i <= LastIndex(); ++i)
    {
        PlayerPrefs::SetInt(primary ? prefkeys::PrimaryWeapon(i) : prefkeys::SecondaryWeapon(i), 0);
    }
    PlayerPrefs::SetInt(primary ? prefkeys::PrimaryWeapon(Index) : prefkeys::SecondaryWeapon(Index), 1);
    CheckBuyStatus();
}

void InventoryManager::ShowGrandesPanel()
{
    PlayMenuSound(clips::kButtonClick);
    Instantiate(Resources::Load(names::kGranadePanel));
}

void InventoryManager::ShowMedikitPanel()
{
    PlayMenuSound(clips::kButtonClick);
    Instantiate(Resources::Load(names::kMedikitPanel));
}

void InventoryManager::HideGrandesPanel()
{
    if (GameObject* panel = GameObject::FindWithTag(names::kGranadeMenu))
    {
        Destroy(panel);
    }
}

void InventoryManager::HideMedikitPanel()
{
    if (GameObject* panel = GameObject::FindWithTag(names::kMedikitMenu))
    {
        Destroy(panel);
    }
}

void InventoryManager::AddCashWatchVideo()
{
    Message("Watch to Get Cash");
}

void InventoryManager::RewardForWatchVideo()
{
    _TotalCash = static_cast<float>(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0)) + kWatchVideoReward;
    PlayerPrefs::SetInt(prefkeys::kTotalCash, static_cast<int>(_TotalCash));
    ShowCash();
}

void InventoryManager::BackToMenu()
{
    PlayMenuSound(clips::kBack);
    // The shop stays on screen for 0.3 s after the press; CloseShop runs when the wait ends.
    Invoke(&InventoryManager::BackToMenuAfterWait, kBackDelaySeconds);
}

void InventoryManager::BackToMenuAfterWait()
{
    CloseShop(names::kMainMenuPanel);
}

void InventoryManager::Play()
{
    CloseShop(names::kModeSelectionMenu);
}

void InventoryManager::UpdateCashStatus()
{
    // Refreshes the label only. _TotalCash keeps its old value, which does not matter to Buy
    // because it reads the profile again first.
    SetText(TotalCash, std::to_string(PlayerPrefs::GetInt(prefkeys::kTotalCash, 0)));
}

void InventoryManager::Browse(int to)
{
    if (to < 0 || to > LastIndex())
    {
        return;
    }
    // Must be saved before Index moves, since HideStoreElement uses it to find the display being
    // left.
    OldIndex = Index;
    Index = to;
    ShowStoreElement();
}

void InventoryManager::ShowStoreElement()
{
    if (StoreElements.empty())
    {
        return;
    }
    HideStoreElement();
    const _StoreElementProperties& shown = StoreElements[static_cast<std::size_t>(Index)];
    SetText(_NameText, shown._Name);
    SetActiveIfThere(shown._Element, true);
    CheckBuyStatus();
}

void InventoryManager::HideStoreElement()
{
    if (OldIndex >= 0 && OldIndex <= LastIndex() && OldIndex != Index)
    {
        SetActiveIfThere(StoreElements[static_cast<std::size_t>(OldIndex)]._Element, false);
    }
}

// Brings the screen in line with the profile for the weapon at Index. It runs when a weapon is
// shown and again after a slot choice, so both restart the bars and the highlight wait.
void InventoryManager::CheckBuyStatus()
{
    fillRatio = 0.0f;
    StartCoroutine(SetHighlighter());
    if (!Owned(Index))
    {
        SetText(_PriceText, PriceText(StoreElements[static_cast<std::size_t>(Index)]._Price));
        SetShown(btnBuy, true);
        SetShown(LockImage, true);
        isBuy = true;
        SetSprite(PrimaryButton, primaryDefaultSprite);
        SetSprite(SecondaryButton, secondaryDefaultSprite);
        SetInteractable(PrimaryButton, false);
        SetInteractable(SecondaryButton, false);
        return;
    }
    SetText(_PriceText, "");
    SetShown(btnBuy, false);
    SetShown(LockImage, false);
    isBuy = false;
    SetInteractable(PrimaryButton, true);
    SetInteractable(SecondaryButton, true);
    if (PlayerPrefs::GetInt(prefkeys::kFirsrtTimePistolPrimary, 0) == 0)
    {
        // The first owned weapon ever shown becomes the primary (its choice refreshes this again).
        PrefsTransaction firstChoice;
        // Must be written before SetPrimaryWeapon, which comes back into this method through
        // ChooseWeapon: with the flag still 0 the two would call each other without end.
        PlayerPrefs::SetInt(prefkeys::kFirsrtTimePistolPrimary, 1);
        SetPrimaryWeapon();
    }
    // Primary is tested first, so a weapon flagged for both slots shows as primary. The saved
    // index counts from one: the weapon at index 0 is written as 1.
    if (PlayerPrefs::GetInt(prefkeys::PrimaryWeapon(Index), 0) == 1)
    {
        PlayerPrefs::SetInt(prefkeys::kPrimaryWeaponIndex, Index + 1);
        SetSprite(PrimaryButton, primarySprite);
        SetSprite(SecondaryButton, secondaryDefaultSprite);
    }
    else if (PlayerPrefs::GetInt(prefkeys::SecondaryWeapon(Index), 0) == 1)
    {
        PlayerPrefs::SetInt(prefkeys::kSecondaryWeaponIndex, Index + 1);
        SetSprite(PrimaryButton, primaryDefaultSprite);
        SetSprite(SecondaryButton, secondarySprite);
    }
    else
    {
        SetSprite(PrimaryButton, primaryDefaultSprite);
        SetSprite(SecondaryButton, secondaryDefaultSprite);
    }
}

void InventoryManager::ShowCash()
{
    SetText(TotalCash, PriceText(_TotalCash));
}

// The weapon is read when the wait ends: quick presses in a row all end on the one shown last.
Coroutine InventoryManager::SetHighlighter()
{
    co_await WaitForSeconds{kHighlightDelaySeconds};
    if (Index < 0 || Index > LastIndex())
    {
        co_return;
    }
    GameObject* thumb = StoreElements[static_cast<std::size_t>(Index)].GunImage.Get();
    RectTransform* target = thumb != nullptr ? thumb->GetComponent<RectTransform>() : nullptr;
    if (target == nullptr)
    {
        co_return;
    }
    if (ScrollViewAutoScroll* scroller = ScrollViewAutoScroll::Instance())
    {
        scroller->SnapTo(*target);
    }
    if (Image* frame = Highlighter.Get())
    {
        // Placed after SnapTo, so any move that call makes at once is already in the thumbnail's
        // position.
        frame->transform().SetPosition(target->transform().position());
    }
}

void InventoryManager::Message(const std::string& message)
{
    // A new message replaces the one showing; the panel hides 3 s after the last.
    StopAllCoroutines();
    StartCoroutine(ShowDialogue(message));
}

Coroutine InventoryManager::ShowDialogue(std::string message)
{
    // Not a coroutine itself: it hands on the one ShowTimedMessage creates. The text is taken by
    // value and moved along, so nothing here refers to the caller's string.
    return ShowTimedMessage(_DialoguePanel, std::move(message), kMessageSeconds);
}

} // namespace mordane
