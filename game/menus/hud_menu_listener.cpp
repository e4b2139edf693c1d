#include "game/menus/hud_menu_listener.h"

#include "game/ads/zv_ads_controller.h"
#include "game/menus/image_health_script.h"
#include "game/menus/menu_sounds.h"
#include "game/mission/game_manager.h"
#include "game/state/constants.h"
#include "game/state/pref_keys.h"
#include "game/state/scene_names.h"
#include "game/survival/game_manager_survival.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/fps/fps_names.h"
#include "kits/fps/pain_overlay.h"
#include "kits/fps/player_vitals.h"
#include "kits/fps/weapon_rack.h"
#include "kits/fps/weapon_unit.h"

#include <cmath>

namespace mordane
{
namespace
{
// Exactly one of use and buy shows, by the stored count; a count of 0 leaves the counter as it was.
void RefreshButtons(std::string_view key, const Handle<GameObject>& buy, const Handle<GameObject>& use,
                    const Handle<Text>& counter)
{
    const int count = PlayerPrefs::GetInt(key, 0);
    if (count <= 0)
    {
        SetActiveIfThere(use, false);
        SetActiveIfThere(buy, true);
        return;
    }
    SetActiveIfThere(buy, false);
    SetActiveIfThere(use, true);
    if (Text* text = counter.Get())
    {
        text->text = std::to_string(count);
    }
}

// Held by handle: the sequence may run on another component and outlive this HUD.
Coroutine DialogueSequence(Handle<GameObject> panel, std::string msg, std::function<void()> func)
{
    if (GameObject* p = panel.Get())
    {
        p->SetActive(true);
        if (Text* text = p->GetComponentInChildren<Text>(true))
        {
            text->text = msg;
        }
    }
    co_await WaitForSeconds{HudMenuListener::kDialogueSeconds};
    SetActiveIfThere(panel, false);
    if (func)
    {
        func();
    }
}
} // namespace

void HudMenuListener::OnEnable()
{
    if (!shown_)
    {
        return;
    }
    // Shown again after the pause screen: hiding stopped this HUD's sequences where they stood.
    // A heal cut short must not leave its flash over the level, and a hostage death must still
    // fail the mission, so its message runs again.
    pausing_ = false;
    Shield(false);
    shownFrame_ = Time::frameCount;
    SetActiveIfThere(healEffect, false);
    if (failPending_)
    {
        ShowDialogAndFail();
    }
}

void HudMenuListener::Start()
{
    instance_ = Handle<HudMenuListener>(this);
    if (GameObject* flash = healEffect.Get())
    {
        flash->SetActive(false);
        if (auto* overlay = flash->GetComponent<PainOverlay>())
        {
            healEffectComponent = overlay;
            overlay->image = flash->GetComponent<Image>();
        }
    }
    player = GameObject::FindWithTag(tags::kPlayer);
    playerHealth = player ? player->GetComponent<PlayerVitals>() : nullptr;
    RefreshGranadeButtons();
    RefreshMedikitButtons();
    LinkPlayer();
    shown_ = true;
}

void HudMenuListener::Update()
{
    Keys();
    Text* label = ammoText.Get();
    if (label == nullptr)
    {
        return;
    }
    if (!weaponRack_)
    {
        // The rack may come with a player placed after the HUD started.
        if (GameObject* weapons = GameObject::Find(fps::kWeaponsName))
        {
            weaponRack_ = weapons->GetComponent<WeaponRack>();
        }
    }
    const WeaponRack* rack = weaponRack_.Get();
    const WeaponUnit* weapon = rack != nullptr ? rack->current() : nullptr;
    label->text = weapon != nullptr ? AmmoLabel(*weapon) : std::string();
}

// ---- buttons ----

void HudMenuListener::PauseGame()
{
    if (pausing_)
    {
        return;
    }
    pausing_ = true;
    Time::timeScale = 1.0f;
    zv_AdsController::Instance()->ShowQuilloElseVireo();
    StartCoroutine(PauseSequence());
}

void HudMenuListener::ShowGranadesMenu()
{
    Time::timeScale = 0.0f;
    Instantiate(Resources::Load(names::kGranadePanel));
}

void HudMenuListener::ShowMedikitMenu()
{
    Time::timeScale = 0.0f;
    Instantiate(Resources::Load(names::kMedikitPanel));
}

void HudMenuListener::ConsumeAndUpdateMedikitStatus()
{
    if (PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 0) <= 0)
    {
        return;
    }
    StartCoroutine(HealSequence());
    PlayerPrefs::SetInt(prefkeys::kTotalMedikits, PlayerPrefs::GetInt(prefkeys::kTotalMedikits, 0) - 1);
    RefreshMedikitButtons();
}

void HudMenuListener::MoreOptions()
{
    PlayMenuSound(clips::kButtonClick);
    Time::timeScale = 0.0f;
    Instantiate(Resources::Load(names::kOtherOptionsMenu));
}

void HudMenuListener::CloseDialogPanel(GameObject* panel)
{
    if (panel != nullptr)
    {
        panel->SetActive(false);
    }
    Time::timeScale = 1.0f;
}

void HudMenuListener::WatchVideoButton()
{
    // The rewarded offers have a controller of their own.
}

// ---- for the kits' hooks, the shops and the wave controller ----

void HudMenuListener::ConsumeAndUpdateGranadesStatus()
{
    const int left = PlayerPrefs::GetInt(prefkeys::kTotalGranades, 0);
    if (left < 1)
    {
        return;
    }
    PlayerPrefs::SetInt(prefkeys::kTotalGranades, left - 1);
    RefreshGranadeButtons();
}

void HudMenuListener::BuyAndUpdateGranadesStatus()
{
    RefreshGranadeButtons();
}

void HudMenuListener::BuyAndUpdateMedikitStatus()
{
    RefreshMedikitButtons();
}

Coroutine HudMenuListener::ShowDialogue(std::string msg, std::function<void()> func)
{
    return DialogueSequence(dialogPanel, std::move(msg), std::move(func));
}

void HudMenuListener::ShowDialogAndFail()
{
    failPending_ = true;
    Handle<HudMenuListener> self(this);
    StartCoroutine(ShowDialogue(kHostageKilledMessage,
                                [self]
                                {
                                    if (HudMenuListener* hud = self.Get())
                                    {
                                        hud->Fail();
                                    }
                                }));
}

void HudMenuListener::Fail()
{
    failPending_ = false;
    GameObject* holder = GameObject::FindWithTag(names::kGameManager);
    GameManager* manager = holder != nullptr ? holder->GetComponent<GameManager>() : nullptr;
    if (manager == nullptr)
    {
        // Survival has no mission to fail and its hostages are scenery: the wave goes on.
        Log::Warning("a hostage was killed in a level without a mission controller; nothing fails");
        return;
    }
    manager->FailMenu();
}

std::string HudMenuListener::AmmoLabel(const WeaponUnit& weapon)
{
    if (weapon.isMelee())
    {
        return kMeleeLabel;
    }
    if (weapon.isGrenade())
    {
        return std::to_string(weapon.ammo);
    }
    return std::to_string(weapon.bulletsLeft) + " / " + std::to_string(weapon.ammo);
}

// ---- helpers ----

Coroutine HudMenuListener::HealSequence()
{
    co_await WaitForSeconds{kHealFirstWaitSeconds};
    PlayMenuSound(clips::kHealthUp);
    co_await WaitForSeconds{kHealSoundToHealSeconds};
    SetActiveIfThere(healEffect, true);
    if (PainOverlay* overlay = healEffectComponent.Get())
    {
        overlay->FadeIn(Color::White(), kHealFadeSeconds);
    }
    if (GameObject* p = player.Get())
    {
        if (auto* vitals = p->GetComponent<PlayerVitals>())
        {
            vitals->HealPlayer(kMedikitHitPoints, false);
        }
    }
    co_await WaitForSeconds{kHealFlashSeconds};
    SetActiveIfThere(healEffect, false);
}

void HudMenuListener::Keys()
{
    if (Time::timeScale <= 0.0f || pausing_ || Time::frameCount == shownFrame_)
    {
        // A shop or the pause screen is up, or the pause is on its way; or the Escape that
        // resumed play a moment ago is still this frame's.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape))
    {
        PauseGame();
        return;
    }
    if (Input::GetButtonDown(input_names::kMedikit))
    {
        ConsumeAndUpdateMedikitStatus();
    }
}

void HudMenuListener::Shield(bool on)
{
    if (PlayerVitals* vitals = playerHealth.Get())
    {
        vitals->shielded = on;
    }
}

Coroutine HudMenuListener::PauseSequence()
{
    Constants& state = Constants::Get();
    Shield(true);
    if (GameManager* manager = state.sceneToLoad == LevelKind::Mission ? GameManager::Instance() : nullptr)
    {
        SetActiveIfThere(manager->loadingPanel, true);
    }
    else if (GameManagerSurvival* survival =
                 state.sceneToLoad == LevelKind::Survival ? GameManagerSurvival::Instance() : nullptr)
    {
        SetActiveIfThere(survival->loadingPanel, true);
    }
    co_await WaitForSeconds{kPauseCoverSeconds};
    // Re-read: the controller may have gone with its scene during the cover.
    if (state.sceneToLoad == LevelKind::Mission)
    {
        if (GameManager* manager = GameManager::Instance())
        {
            SetActiveIfThere(manager->loadingPanel, false);
            manager->HideEveryThing();
        }
    }
    else if (state.sceneToLoad == LevelKind::Survival)
    {
        if (GameManagerSurvival* manager = GameManagerSurvival::Instance())
        {
            SetActiveIfThere(manager->loadingPanel, false);
            manager->HideEveryThing();
        }
    }
    // Hiding the HUD stops this sequence at its next wait; there is none after this point.
    Instantiate(Resources::Load(names::kGamePauseMenu));
    Time::timeScale = 0.0f;
    Shield(false);
    pausing_ = false;
}

void HudMenuListener::RefreshGranadeButtons()
{
    RefreshButtons(prefkeys::kTotalGranades, buyGrenadeBtn, useGrenadeBtn, granadesLeftText);
}

void HudMenuListener::RefreshMedikitButtons()
{
    RefreshButtons(prefkeys::kTotalMedikits, buyMedikitBtn, useMedikitBtn, medikitsLeftText);
}

void HudMenuListener::LinkPlayer()
{
    PlayerVitals* vitals = playerHealth.Get();
    if (vitals == nullptr)
    {
        return;
    }
    if (ImageHealthScript* bar = healthBar.Get())
    {
        Handle<ImageHealthScript> barHandle(bar);
        vitals->healthBar = [barHandle](float hitPoints)
        {
            if (ImageHealthScript* b = barHandle.Get())
            {
                b->healthScriptRef = hitPoints;
            }
        };
        // The vitals may have started first and fed nobody; the bar starts after this HUD.
        bar->healthScriptRef = std::nearbyint(vitals->hitPoints);
    }
    const struct
    {
        Handle<GameObject> hud;
        Handle<GameObject>* slot;
    } overlays[] = {{hitOverlayTop, &vitals->hitOverlayTop},
                    {hitOverlayBottom, &vitals->hitOverlayBottom},
                    {hitOverlayLeft, &vitals->hitOverlayLeft},
                    {hitOverlayRight, &vitals->hitOverlayRight}};
    for (const auto& o : overlays)
    {
        if (o.hud)
        {
            *o.slot = o.hud;
        }
    }
    weaponRack_ = vitals->weaponRack();
}

} // namespace mordane
