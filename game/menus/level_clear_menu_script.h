#pragma once
// The level-clear screen ("Menus/LevelClearMenu", root tag "ClearMenu"). When it is made it
// unlocks the next mission if the newest one was cleared and, in a story level, pays the
// mission's bonus; its buttons go on to the next mission, restart, or return to the menus.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace mordane
{

class GameObject;
class Text;

class LevelClearMenuScript final : public Component
{
  public:
    Handle<Text> bonusCashText;
    Handle<Text> statsText;          // the mission's kills, time and accuracy
    Handle<GameObject> loadingPanel; // full-screen cover inside the screen, hidden at first

    // The reward and unlock steps: once, before the screen's first frame.
    void Start() override;

    void Next();
    void Restart();
    void Menu();

    // The chapter that holds mission `mission` (16 and above are all chapter 4).
    static int ChapterForMission(int mission);
};

} // namespace mordane
