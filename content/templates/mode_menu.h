#pragma once
// The mode menu template "Menus/ModeSelectionMenu" (root tag "ModeMenu"): the mode chooser with
// its description panel, the chapters panel ("ChaptersMenu") with the chapter chooser, the four
// chapters' mission panels and the mission panel, the story menu ("StoryMenu"), the loading cover
// and the scene loader. Every button is named after the LevelSelectionListener operation it
// calls, with its argument in brackets ("SelectMode(2)", "SelectChapter(3)", "SelectLevel(7)",
// "InitializeMode", "BacktoMainMenu", ...), so scripts can press them.
#include <string>
#include <vector>

namespace mordane
{

class GameObject;
struct WeaponList;

void RegisterModeMenuTemplate(const WeaponList& weapons);
GameObject* BuildModeMenu(const std::vector<std::string>& weaponNames,
                          const std::vector<std::string>& pictures);

} // namespace mordane
