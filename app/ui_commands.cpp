#include "app/ui_commands.h"

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/ui/ui_query.h"

namespace mordane
{
namespace
{
CommandOutcome Usage(const std::string& usage) { return CommandOutcome::Error("usage: " + usage); }
} // namespace

void RegisterUiCommands(Console& console)
{
    console.Register("click", "click NAME", [](const Args& a) {
        if (a.size() != 1)
        {
            return Usage("click NAME");
        }
        const ClickResult result = UiQuery::Click(a[0]);
        if (!result.error.empty())
        {
            return CommandOutcome::Error(result.error);
        }
        if (!result.clicked)
        {
            return CommandOutcome::Error("button " + a[0] + " is covered by " +
                                         (result.coveredBy.empty() ? "something else" : result.coveredBy) +
                                         ", which took the press");
        }
        // What the click destroyed goes at the end of the frame: let it pass before the next command.
        return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
    });
    console.Register("key", "key NAME", [](const Args& a) {
        if (a.size() != 1)
        {
            return Usage("key NAME (escape, space, a, f1, ...)");
        }
        const auto key = ParseKeyCode(a[0]);
        if (!key)
        {
            return CommandOutcome::Error("unknown key \"" + a[0] + "\"");
        }
        Input::TapKey(*key);
        // The press is read in the next frame.
        return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
    });
    console.Register("ui", "ui", [&console](const Args&) {
        for (const std::string& line : UiQuery::Describe())
        {
            console.print(line);
        }
        return CommandOutcome::Ok();
    });
    console.Register("assert text", "assert text \"TEXT\"", [](const Args& a) {
        if (a.size() != 1)
        {
            return Usage("assert text \"TEXT\"");
        }
        if (!UiQuery::TextShown(a[0]))
        {
            return CommandOutcome::Fail("text: expected an active text reading \"" + a[0] + "\", none does");
        }
        return CommandOutcome::Ok();
    });
    console.Register("assert no-text", "assert no-text \"TEXT\"", [](const Args& a) {
        if (a.size() != 1)
        {
            return Usage("assert no-text \"TEXT\"");
        }
        if (UiQuery::TextShown(a[0]))
        {
            return CommandOutcome::Fail("text: expected no active text reading \"" + a[0] + "\", one does");
        }
        return CommandOutcome::Ok();
    });
    console.Register("assert panel", "assert panel TAG", [](const Args& a) {
        if (a.size() != 1)
        {
            return Usage("assert panel TAG");
        }
        if (!UiQuery::PanelShown(a[0]))
        {
            return CommandOutcome::Fail("panel: expected a shown panel tagged " + a[0] + ", none is");
        }
        return CommandOutcome::Ok();
    });
    console.Register("assert no-panel", "assert no-panel TAG", [](const Args& a) {
        if (a.size() != 1)
        {
            return Usage("assert no-panel TAG");
        }
        if (UiQuery::PanelShown(a[0]))
        {
            return CommandOutcome::Fail("panel: expected no shown panel tagged " + a[0] + ", one is");
        }
        return CommandOutcome::Ok();
    });
}

} // namespace mordane
