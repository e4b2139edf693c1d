#pragma once
// The engine's Screen kept at the window's size. The game's resolution requests (a level asks for
// fullscreen at a size of its own) are logged once each and not obeyed: the window keeps the
// player's choice.
namespace mordane
{

void MirrorScreen(int width, int height, bool fullscreen);
// Logs a request that differs from the last one logged.
void NoteResolutionRequest();

} // namespace mordane
