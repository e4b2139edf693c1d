#pragma once
// The family of description panels inside the mode menu: each shows the built-in text of the
// selected mode, chapter or mission and the pictures and names of the chosen primary and
// secondary weapon, read from the live selection controller's weapon lists.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace mordane
{

class Image;
class Text;

class DescriptionPanel : public Component
{
  public:
    std::vector<std::string> description; // built in: entry n - 1 for choice n
    Handle<Text> descriptionText;
    Handle<Image> primaryImage;
    Handle<Image> secondaryImage;
    Handle<Text> primaryWeaponText;
    Handle<Text> secondaryWeaponText;

    // Registration and the defaults a panel sets when it is made. The mode menu calls it for its
    // panels as it is created (they start hidden, so they would otherwise not wake until
    // shown); it runs once.
    void Created();
    void Awake() override { Created(); }
    // The panel refresh: every time the panel is shown.
    void OnEnable() override { Refresh(); }
    virtual void Refresh() = 0;

    int primaryWeapon() const { return primaryWeapon_; }
    int secondaryWeapon() const { return secondaryWeapon_; }

  protected:
    virtual void OnCreated() = 0;
    // Reads the stored loadout; a weapon slot left empty (-1) becomes weapon 11.
    void ReadLoadout();
    // The description text `index` (the mode and chapter panels' own texts too); nothing when
    // `index` is outside the list.
    void ShowDescription(int index);
    // The pictures and names of the weapons now stored.
    void ShowLoadout();
    // The mode and chapter panels' refresh: the stored loadout, then the text of choice `choice`.
    void RefreshChoice(int choice);
    int currentChoice() const { return currentChoice_; }

  private:
    bool created_ = false;
    int currentChoice_ = 0; // the choice - 1 at the last RefreshChoice
    int primaryWeapon_ = 0;
    int secondaryWeapon_ = 0;
};

} // namespace mordane
