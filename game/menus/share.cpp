/*
 * Builds the store page link once in Awake and hands it, with the subject, to the platform's text
 * sharing from a coroutine; rating skips the stored link and opens the page from the application
 * identifier.
 */
#include "game/menus/share.h"

#include "kits/platform/app_store.h"
#include "kits/platform/text_share.h"

namespace mordane
{

void Share::Awake()
{
    body = AppStore::DetailsLink(AppStore::ApplicationIdentifier());
}

void Share::OnAndroidTextSharingClick()
{
    StartCoroutine(ShareAndroidText());
}

void Share::RateUs()
{
    AppStore::OpenDetails(AppStore::ApplicationIdentifier());
}

Coroutine Share::ShareAndroidText()
{
    co_await WaitForEndOfFrame{};
    ShareRequest request;
    request.action = ShareRequest::kActionSend;
    request.type = ShareRequest::kPlainText;
    request.subject = subject;
    request.text = body;
    request.chooserTitle = kChooserTitle;
    TextShare::Share(request);
}

} // namespace mordane
