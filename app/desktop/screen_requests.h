#pragma once
// The game's own record of the screen (engine/graphics/screen.h, which the level reads and writes)
// kept at the window's size. Its resolution requests (a level asks for fullscreen at a size of its
// own) are logged once each and not obeyed: the window keeps the player's choice. A file of its
// own, since the engine's input keeps a Screen of the same name.
namespace mordane
{

void MirrorScreen(int width, int height, bool fullscreen);
// Logs a request that differs from the last one logged.
void NoteResolutionRequest();

} // namespace mordane
