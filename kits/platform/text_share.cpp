/*
 * Takes a plain-text send, puts its text on the clipboard and keeps the request in one slot shared
 * by the whole program. A refused request leaves both as they were.
 */
#include "kits/platform/text_share.h"

#include "kits/platform/clipboard.h"
#include "kits/platform/share_confirmation.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace mordane
{
namespace
{
std::optional<ShareRequest>& LastShared()
{
    // Built on the first call, so it is ready whenever another static's start-up asks for it.
    static std::optional<ShareRequest> last;
    return last;
}
} // namespace

bool TextShare::Share(const ShareRequest& request)
{
    if (request.action != ShareRequest::kActionSend || request.type != ShareRequest::kPlainText)
    {
        Log::Warning("Cannot share " + request.type + " by " + request.action + ": only " +
                     ShareRequest::kPlainText + " is shared");
        return false;
    }
    Clipboard::SetText(request.text);
    LastShared() = request;
    Log::Info("Shared \"" + request.subject + "\", copied to the clipboard: " + request.text);
    // The box is a component and needs a current engine; the share succeeds without one.
    if (Engine::HasCurrent())
    {
        ShareConfirmation::Show(request);
    }
    return true;
}

const std::optional<ShareRequest>& TextShare::Last()
{
    return LastShared();
}

void TextShare::ClearLast()
{
    LastShared().reset();
}

} // namespace mordane
