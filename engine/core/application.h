#pragma once
// The game's way to end itself (a quit button): a request that the frame loops read between
// frames. The frame that asked finishes; the run then ends as a normal exit. The request belongs
// to the game session, so a new engine starts without one.
#include "engine/core/session.h"

namespace mordane
{

class Application
{
  public:
    static void Quit() { Session::Get<QuitRequest>().requested = true; }
    static bool quitRequested() { return Session::Get<QuitRequest>().requested; }

  private:
    struct QuitRequest
    {
        bool requested = false;
    };
};

} // namespace mordane
