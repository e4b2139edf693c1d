#pragma once
// The weapon shop ("Menus/Inventory", root tag "InventoryMenu"), between the main menu and the mode
// menu: one weapon of the store list at a time, browsed with wrap or picked from the thumbnail
// strip, bought with cash, chosen as primary or secondary. Every choice goes to the profile the
// moment it is made; the level controllers read the loadout from there.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/session.h"

#include <string>
#include <vector>

namespace mordane
{

class Button;
class GameObject;
class Image;
class Text;

// One weapon of the store, in display order; its position is the store index.
struct _StoreElementProperties
{
    std::string _Name;
    float _Price = 0.0f;
    Handle<GameObject> _Element; // the large display, shown while the weapon is
    Handle<GameObject> GunImage; // its thumbnail in the strip
    // Fill amounts (0..1) of the four stat bars.
    float Damage = 0.0f;
    float FireRate = 0.0f;
    float ClipSize = 0.0f;
    float ReloadTime = 0.0f;
};

class InventoryManager final : public Component
{
  public:
    static constexpr int kFirstRunCash = 4000;
    static constexpr int kWatchVideoReward = 100;
    static constexpr float kMessageSeconds = 3.0f;
    static constexpr float kHighlightDelaySeconds = 0.2f;
    static constexpr float kBackDelaySeconds = 0.3f;
    static constexpr float kBarGrowSeconds = 1.0f;

    // The shop on screen; set when it opens, not cleared when it closes.
    static InventoryManager* Instance() { return instance_.Get(); }

    Handle<Text> TotalCash;
    Handle<Text> _NameText;
    Handle<Text> _PriceText;
    Handle<Button> btnBuy;
    Handle<Image> LockImage;
    Handle<GameObject> _DialoguePanel;
    Handle<Text> totalGranadesText;
    Handle<Text> totalMedikitsText;
    Handle<Button> PrimaryButton;
    Handle<Button> SecondaryButton;
    std::string primarySprite;
    std::string secondarySprite;
    std::string primaryDefaultSprite;
    std::string secondaryDefaultSprite;
    Handle<Image> damageBar;
    Handle<Image> fireRateBar;
    Handle<Image> clipSizeBar;
    Handle<Image> reloadTimeBar;
    Handle<Image> Highlighter;
    std::vector<_StoreElementProperties> StoreElements;
    // The 3D preview the weapons' displays stand in; it goes with the shop.
    Handle<GameObject> previewStage;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Buttons.
    void Next();
    void Previous();
    void ShowGun(int gunNumber);
    void Buy();
    void SetPrimaryWeapon();
    void SetSecondaryWeapon();
    void ShowGrandesPanel();
    void ShowMedikitPanel();
    void HideGrandesPanel();
    void HideMedikitPanel();
    void AddCashWatchVideo();
    void RewardForWatchVideo();
    void BackToMenu();
    void Play();

    // What other screens call.
    void UpdateCashStatus();

    int index() const { return Index; }
    bool isBuying() const { return isBuy; }
    float fill() const { return fillRatio; }

  private:
    void PlacePreview();
    void ShowStoreElement();
    void HideStoreElement();
    void CheckBuyStatus();
    void ChooseWeapon(bool primary);
    void ShowCash();
    void Browse(int to);
    void BackToMenuAfterWait();
    Coroutine SetHighlighter();
    Coroutine ShowDialogue(std::string message);
    void Message(const std::string& message);
    int LastIndex() const { return static_cast<int>(StoreElements.size()) - 1; }

    static inline InstanceHandle<InventoryManager> instance_;
    float _TotalCash = 0.0f;
    int Index = 0;
    int OldIndex = 0;
    bool isBuy = false;
    float fillRatio = 0.0f;
};

// The price label's text: whole prices without a fraction, others as short as they read.
std::string PriceText(float price);

} // namespace mordane
