#pragma once
// A button of the sky operations' vehicle screen ("Menu/VahicleSelectionSky", root tag
// "VahicleSelection"): it sits on the button and wires its click before its first frame, and the
// button's object name picks the action: "play" goes on to the level wheel, "back" to the mode
// screen. The choppers themselves are browsed by the screen's showroom.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace mordane
{

class GameObject;

class VahicleSelectionListenerSky final : public Component
{
  public:
    std::vector<Handle<GameObject>> BikeArray; // the choppers shown on the screen

    void Start() override;

    void OnClick(const std::string& name);
    void Play();
    void Back();
};

} // namespace mordane
