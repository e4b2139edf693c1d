#pragma once
// Sharing a text with the player's other programs. On the desktop the text is copied to the
// clipboard and a confirmation titled as the chooser would be shows over the screen (the player
// pastes the text where they like).
#include <optional>
#include <string>

namespace mordane
{

struct ShareRequest
{
    static constexpr const char* kActionSend = "ACTION_SEND";
    static constexpr const char* kPlainText = "text/plain";

    std::string action = kActionSend;
    std::string type = kPlainText;
    std::string subject;
    std::string text;
    std::string chooserTitle;
};

class TextShare
{
  public:
    // False, with a warning, for anything but a plain-text send.
    static bool Share(const ShareRequest& request);
    // The last request shared, if any.
    static const std::optional<ShareRequest>& Last();
    static void ClearLast();
};

} // namespace mordane
