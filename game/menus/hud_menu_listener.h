#pragma once
// The in-level HUD, in story missions and survival alike: pause, the grenade and medikit buttons
// kept in step with the profile, the medikit heal with its white flash, and the timed message
// dialogue that the wave messages use and that ends a mission when a hostage dies. Also links
// the player's vitals to the HUD's health bar and edge flashes, and shows the ammo in hand.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

#include <functional>
#include <string>

namespace mordane
{

class GameObject;
class ImageHealthScript;
class PainOverlay;
class PlayerVitals;
class Text;
class WeaponRack;
class WeaponUnit;

class HudMenuListener final : public Component
{
  public:
    static constexpr float kHealFirstWaitSeconds = 0.5f;
    static constexpr float kHealSoundToHealSeconds = 0.75f;
    static constexpr float kHealFlashSeconds = 1.0f;
    static constexpr float kHealFadeSeconds = 2.0f;
    static constexpr float kMedikitHitPoints = 30.0f;
    static constexpr float kPauseCoverSeconds = 1.5f;
    static constexpr float kDialogueSeconds = 2.0f;
    // The ammo count's place while the knife is in hand: it never runs out.
    static constexpr const char* kMeleeLabel = "KNIFE";
    static constexpr const char* kHostageKilledMessage = "A Hostage has been Killed";

    // The HUD of the running level; never cleared (empty once its scene is gone).
    static HudMenuListener* Instance() { return instance_.Get(); }

    Handle<Text> granadesLeftText;
    Handle<Text> medikitsLeftText;
    Handle<GameObject> dialogPanel; // its first Text shows the message
    Handle<GameObject> buyGrenadeBtn;
    Handle<GameObject> useGrenadeBtn;
    Handle<GameObject> buyMedikitBtn;
    Handle<GameObject> useMedikitBtn;
    Handle<GameObject> moreOptionsButton;
    Handle<GameObject> healEffect; // full-screen flash with a PainOverlay and an Image

    // The HUD's side of the player: the bar the vitals feed, the four edge flashes that replace
    // the player's own, and the ammo readout of the weapon in hand. Each may be left empty.
    Handle<ImageHealthScript> healthBar;
    Handle<GameObject> hitOverlayTop;
    Handle<GameObject> hitOverlayBottom;
    Handle<GameObject> hitOverlayLeft;
    Handle<GameObject> hitOverlayRight;
    Handle<Text> ammoText;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // ---- buttons ----
    void PauseGame();
    void ShowGranadesMenu();
    void ShowMedikitMenu();
    void ConsumeAndUpdateMedikitStatus();
    void MoreOptions();
    void CloseDialogPanel(GameObject* panel);
    void WatchVideoButton();

    // ---- for the kits' hooks, the shops and the wave controller ----
    void ConsumeAndUpdateGranadesStatus();
    void BuyAndUpdateGranadesStatus();
    void BuyAndUpdateMedikitStatus();
    // Shows `msg` in this HUD's dialogue for 2 s of game time, then hides it and calls `func`.
    // The caller starts it on itself; it holds the panel by handle, so the HUD may go first.
    Coroutine ShowDialogue(std::string msg, std::function<void()> func = {});
    void ShowDialogAndFail();
    void Fail();

    // The ammo readout of a weapon: "clip / reserve", throws left for the grenade, KNIFE for the knife.
    static std::string AmmoLabel(const WeaponUnit& weapon);

  private:
    Coroutine HealSequence();
    // Escape pauses; the medikit key uses one, as the HUD's button does.
    void Keys();
    void Shield(bool on);
    Coroutine PauseSequence();
    int shownFrame_ = -1;
    void RefreshGranadeButtons();
    void RefreshMedikitButtons();
    void LinkPlayer();

    static inline InstanceHandle<HudMenuListener> instance_;
    Handle<GameObject> player;
    Handle<PlayerVitals> playerHealth;
    Handle<PainOverlay> healEffectComponent;
    Handle<WeaponRack> weaponRack_;
    bool shown_ = false;       // Start has run: a later OnEnable is the HUD shown again
    bool pausing_ = false;     // the pause cover is up; a second press would open two screens
    bool failPending_ = false; // the hostage message is showing and the fail is still to come
};

} // namespace mordane
