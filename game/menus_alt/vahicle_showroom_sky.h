#pragma once
// The vehicle screen's showroom: one chopper at a time on the turntable, browsed with the arrows.
// The one shown is the squad's ride, kept in the profile ("SelectedVahicleSky") as soon as it is
// shown; it is the chopper that drops the squad at the start of a sky level.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class Text;

class VahicleShowroomSky final : public Component
{
  public:
    struct Vahicle
    {
        Handle<GameObject> model;
        std::string name;
        std::string about;
    };

    std::vector<Vahicle> vahicles;
    Handle<Text> nameText;
    Handle<Text> aboutText;

    void Start() override;

    void NextVahicle();
    void PreviousVahicle();

    int shown() const { return shown_; }
    // The chosen chopper's place in a list of `count`: a stored one out of range counts as the first.
    static int ChosenVahicle(int count);

  private:
    void Show(int index);

    int shown_ = 0;
};

} // namespace mordane
