/*
 * Binds console words to the current AdSettings. A handler checks its arguments, writes one
 * setting and returns Ok, or returns BadArguments without writing, which the console turns into
 * the command's usage text. Nothing is shown or loaded here: a new value matters only when other
 * code next reads the settings.
 */
#include "app/ads_commands.h"

#include "kits/ads/ad_settings.h"

namespace mordane
{
namespace
{
void RegisterFill(Console& console, const char* format)
{
    // An owned copy, captured by value below, because the handler runs long after this call has
    // returned.
    const std::string word = format;
    console.Register("ads " + word,
                     {"ads " + word + " ready|none|fail", "ready fills, none never fills, fail fails"},
                     [word](const Args& a)
                     {
                         AdFill fill = AdFill::Ready;
                         AdFormat which = AdFormat::Video;
                         // For "ads video none" the handler gets only "none"; the format comes
                         // from the captured word. Both parse before the write, so a bad word
                         // changes nothing.
                         if (a.size() != 1 || !ParseAdFill(a[0], fill) || !ParseAdFormat(word, which))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         AdSettings::Current().FillFor(which) = fill;
                         return CommandOutcome::Ok();
                     });
}

void RegisterSwitch(Console& console, const char* word, bool off)
{
    console.Register(std::string("ads ") + word, std::string("ads ") + word,
                     [off](const Args& a)
                     {
                         if (!a.empty())
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // Only the flag is written, so fills set per format are kept through "ads
                         // off" and "ads on".
                         AdSettings::Current().adsOff = off;
                         return CommandOutcome::Ok();
                     });
}
} // namespace

void RegisterAdsCommands(Console& console)
{
    for (const char* format : {"interstitial", "rewarded", "video"})
    {
        RegisterFill(console, format);
    }
    console.Register("ads result", {"ads result finished|skipped|failed", "what the next video show returns"},
                     [](const Args& a)
                     {
                         ShowResult result = ShowResult::Finished;
                         if (a.size() != 1 || !ParseShowResult(a[0], result))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         AdSettings::Current().nextVideoResult = result;
                         return CommandOutcome::Ok();
                     });
    RegisterSwitch(console, "off", true);
    RegisterSwitch(console, "on", false);
}

} // namespace mordane
