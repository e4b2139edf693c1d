#pragma once
// The sky levels as the game plays them: sky level n flies the squad into mission n, and the
// wheel moves on the way the mode menu does, when the newest open sky level is cleared.
namespace mordane
{

// The game's mission of sky level `level` (1-12).
int MissionOfSkyLevel(int level);
// The running mission was started from the level wheel (not from the mode menu, nor as the clear
// screen's next mission after one).
bool PlayingSkyLevel();
// A mission was cleared: when it was the wheel's newest open level, the next one opens and the
// wheel will face it.
void SkyLevelCleared();

} // namespace mordane
