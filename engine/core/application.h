#pragma once
// The game's way to end itself (a quit button): a request that the frame loops read between
// frames. The frame that asked finishes; the run then ends as a normal exit.
namespace mordane
{

class Application
{
  public:
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // For a host that starts a fresh run in the same process (tests, between cases).
    static void ClearQuitRequest() { quitRequested_ = false; }

  private:
    static inline bool quitRequested_ = false;
};

} // namespace mordane
