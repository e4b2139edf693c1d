#pragma once
// The mode menu's entrance: the mode chooser slides up into place and fades in, on real time so it
// plays over a stopped game too. The animation sits on the menu's root; the chooser replays it
// each time it is shown.
namespace mordane
{

class GameObject;

void AddModeMenuEntrance(GameObject& root, GameObject& chooser);

} // namespace mordane
