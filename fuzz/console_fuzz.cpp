// Console input as a script or a player at the console window might type it: splitting, words,
// quotes and the strict number parsers, and the dispatch of a line to a command.
#include "app/console.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{
mordane::Console& FuzzConsole()
{
    static mordane::Console console = []
    {
        mordane::Console c;
        c.Register("wait", "wait SECONDS",
                   [](const mordane::Args& a)
                   {
                       double s = 0;
                       if (a.size() != 1 || !mordane::ParseDouble(a[0], s) || s < 0)
                       {
                           return mordane::CommandOutcome::BadArguments();
                       }
                       if (!std::isfinite(s))
                       {
                           __builtin_trap(); // a wait that never ends
                       }
                       return mordane::CommandOutcome::Ok();
                   });
        c.Register("prefs set", "prefs set KEY INT",
                   [](const mordane::Args& a)
                   {
                       int v = 0;
                       return a.size() == 2 && mordane::ParseInt(a[1], v)
                                  ? mordane::CommandOutcome::Ok()
                                  : mordane::CommandOutcome::BadArguments();
                   });
        c.Register("assert text", "assert text \"TEXT\"",
                   [](const mordane::Args& a)
                   { return mordane::Expect(a.size() == 1, "text", "one text", std::to_string(a.size())); });
        return c;
    }();
    return console;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string& command : mordane::Console::SplitCommands(text))
    {
        const mordane::CommandOutcome outcome = FuzzConsole().ExecuteLine(command);
        if (outcome.kind == mordane::CommandOutcome::Kind::Error && outcome.message.empty())
        {
            __builtin_trap(); // an error the player is not told about
        }
    }
    return 0;
}
