/*
 * Lets the console act on the UI and check what it shows. The input commands press or find a
 * button through UiQuery, or inject pointer, mouse and key events into Input. When they succeed
 * they ask for a wait of one frame, so that the game can react before the next command. The screen
 * commands only read: one prints a description of the UI, and the asserts compare a UiQuery answer
 * with the wanted one.
 */
#include "app/ui_commands.h"

#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/screen.h"
#include "engine/ui/ui_query.h"

namespace mordane
{
namespace
{
// Each handler checks its arguments before it clicks or injects anything, so a rejected command
// leaves the input as it was.
void RegisterInputCommands(Console& console)
{
    console.Register("click", "click NAME",
                     [](const Args& a)
                     {
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         const ClickResult result = UiQuery::Click(a[0]);
                         if (!result.error.empty())
                         {
                             return CommandOutcome::Error(result.error);
                         }
                         // No error text but no click either means that the button was found and
                         // something over it took the press. The name of the cover can be empty,
                         // hence the fallback wording.
                         if (!result.clicked)
                         {
                             return CommandOutcome::Error(
                                 "button " + a[0] + " is covered by " +
                                 (result.coveredBy.empty() ? "something else" : result.coveredBy) +
                                 ", which took the press");
                         }
                         // What the click destroyed goes at the end of the frame: let that frame pass first.
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
    // The real pointer and mouse, for what `click` skips: the game sees the press too.
    console.Register("pointer", {"pointer NAME | pointer X Y", "onto the button's centre, or to pixels from the top left"},
                     [](const Args& a)
                     {
                         double x = 0;
                         double y = 0;
                         // Two numbers count as a position only inside the screen, edges included.
                         // On a 1280 x 720 screen, 1280 720 is accepted, while 1281 0 fails here
                         // and is then refused below for not being a single name.
                         if (a.size() == 2 && ParseDouble(a[0], x) && ParseDouble(a[1], y) && x >= 0 && y >= 0 &&
                             x <= Screen::width() && y <= Screen::height())
                         {
                             Input::InjectWindowPointerPosition(static_cast<float>(x), static_cast<float>(y));
                             return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                         }
                         if (a.size() != 1)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string error;
                         const auto centre = UiQuery::ButtonCentre(a[0], error);
                         if (!centre)
                         {
                             return CommandOutcome::Error(error);
                         }
                         // The button's centre goes in through a different call from the typed
                         // window pixels above, so keep each kind of point with its own call.
                         Input::InjectPointerPosition(*centre);
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
    console.Register("mouse", {"mouse down|up", "the left button, read from the next frame"},
                     [](const Args& a)
                     {
                         if (a.size() != 1 || (a[0] != "down" && a[0] != "up"))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         // Press and release are separate commands, each followed by its own
                         // frame, so a down and then an up leaves the game a frame in which to see
                         // the button held.
                         Input::InjectMouseButton(0, a[0] == "down");
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
    console.Register("key", {"key NAME [down|up]", "escape, space, a, f1, ...; down holds it until up"},
                     [](const Args& a)
                     {
                         // The second argument is optional but must be down or up. So "key a"
                         // taps, "key a down" presses without releasing, and "key a hold" is
                         // refused before the key's name is looked up.
                         if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "down" && a[1] != "up"))
                         {
                             return CommandOutcome::BadArguments();
                         }
                         const auto key = ParseKeyCode(a[0]);
                         if (!key)
                         {
                             return CommandOutcome::Error("unknown key \"" + a[0] + "\"");
                         }
                         if (a.size() == 1)
                         {
                             Input::TapKey(*key);
                         }
                         else
                         {
                             // Held across `wait`s, as a player holds a key to walk.
                             Input::InjectKey(*key, a[1] == "down");
                         }
                         // The press is read in the next frame.
                         return CommandOutcome{CommandOutcome::Kind::WaitFrames, 1.0, {}};
                     });
}

void RegisterScreenCommands(Console& console)
{
    console.Register("ui", "ui",
                     [&console](const Args&)
                     {
                         for (const std::string& line : UiQuery::Describe())
                         {
                             console.print(line);
                         }
                         return CommandOutcome::Ok();
                     });
    // What is on screen, asserted either way: a text read exactly, or a panel by its root tag.
    struct ShownCheck
    {
        const char* name;
        const char* what;
        bool (*shown)(const std::string&);
        bool wanted;
    };
    // Each row becomes one command. A positive check and its negative share a query and differ in
    // the wanted answer, and the second string is worded to follow "expected" in the failure
    // message.
    static constexpr ShownCheck kChecks[] = {
        {"assert text", "an active text reading", &UiQuery::TextShown, true},
        {"assert no-text", "no active text reading", &UiQuery::TextShown, false},
        {"assert panel", "a shown panel tagged", &UiQuery::PanelShown, true},
        {"assert no-panel", "no shown panel tagged", &UiQuery::PanelShown, false},
    };
    for (const ShownCheck& check : kChecks)
    {
        // The query decides the wording, so a row with some other query would be described as a
        // panel check.
        const bool isText = check.shown == &UiQuery::TextShown;
        const std::string usage = std::string(check.name) + (isText ? " \"TEXT\"" : " TAG");
        // Both captures are copies, since the handler runs after this loop and its isText are
        // gone.
        console.Register(check.name, usage,
                         [check, isText](const Args& a)
                         {
                             if (a.size() != 1)
                             {
                                 return CommandOutcome::BadArguments();
                             }
                             // With "Paused" on screen, assert no-text Paused compares true with a
                             // wanted false and fails with: text: expected no active text reading
                             // "Paused", one is.
                             if (check.shown(a[0]) != check.wanted)
                             {
                                 const std::string subject = isText ? "\"" + a[0] + "\"" : a[0];
                                 return CommandOutcome::Fail(std::string(isText ? "text" : "panel") +
                                                             ": expected " + check.what + " " + subject +
                                                             (check.wanted ? ", none is" : ", one is"));
                             }
                             return CommandOutcome::Ok();
                         });
    }
}
} // namespace

void RegisterUiCommands(Console& console)
{
    RegisterInputCommands(console);
    RegisterScreenCommands(console);
}

} // namespace mordane
