#pragma once
// The desktop's clipboard, for text the game hands over (a shared link). The text goes on SDL's
// clipboard while a video system is up, and is kept here either way, so headless runs and tests
// can read what was shared.
#include <string>

namespace mordane
{

class Clipboard
{
  public:
    static void SetText(const std::string& text);
    // What was put last ("" before anything was).
    static const std::string& Text();
    static void Clear();
};

} // namespace mordane
