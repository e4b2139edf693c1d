/*
 * Registers the console commands that change, list, read and assert the player's settings, all
 * going through PlayerSettings. The set and bind commands share Change, so a binding is stored by
 * the same name and value call as an option. Reading and asserting share Read, which reports an
 * unknown name before a value is printed or compared.
 */
#include "app/settings_commands.h"

#include "engine/prefs/player_settings.h"

namespace mordane
{
namespace
{
// PlayerSettings::Set returns the reason for a refusal, so an empty string means success. The
// reason goes to the console as the error text.
CommandOutcome Change(const Args& a)
{
    if (a.size() != 2)
    {
        return CommandOutcome::BadArguments();
    }
    const std::string why = PlayerSettings::Set(a[0], a[1]);
    return why.empty() ? CommandOutcome::Ok() : CommandOutcome::Error(why);
}

// Writes value only on success, so callers check the outcome's kind before they use it.
CommandOutcome Read(const std::string& name, std::string& value)
{
    const std::optional<std::string> got = PlayerSettings::Get(name);
    if (!got)
    {
        return CommandOutcome::Error("no setting or action is called \"" + name + "\"");
    }
    value = *got;
    return CommandOutcome::Ok();
}
} // namespace

void RegisterSettingsCommands(Console& console)
{
    console.Register(
        "set",
        {"set OPTION VALUE", "sensitivity, invertY, fieldOfView, vsync, quality, window, fullscreen, volume"},
        Change);
    console.Register("bind",
                     {"bind ACTION INPUTS", "bind Fire1 mouse0,gamepad:righttrigger; quote an action with a "
                                            "space: bind \"Mouse X\" mousex*0.05"},
                     Change);
    // The handler keeps a reference to console for printing, so console must live as long as the
    // command can run.
    console.Register("settings", "settings | settings get NAME",
                     [&console](const Args& a)
                     {
                         if (a.empty())
                         {
                             // With no keeper installed, the bare command prints nothing and still
                             // succeeds.
                             if (const SettingsKeeper* keeper = PlayerSettings::Installed())
                             {
                                 for (const std::string& line : keeper->Listing())
                                 {
                                     console.print(line);
                                 }
                             }
                             return CommandOutcome::Ok();
                         }
                         if (a.size() != 2 || a[0] != "get")
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string value;
                         CommandOutcome read = Read(a[1], value);
                         if (read.kind == CommandOutcome::Kind::Ok)
                         {
                             console.print(a[1] + "=" + value);
                         }
                         return read;
                     });
    console.Register("assert setting", "assert setting NAME VALUE",
                     [](const Args& a)
                     {
                         if (a.size() != 2)
                         {
                             return CommandOutcome::BadArguments();
                         }
                         std::string value;
                         CommandOutcome read = Read(a[0], value);
                         if (read.kind != CommandOutcome::Kind::Ok)
                         {
                             return read;
                         }
                         // The comparison is between texts, not numbers: if the setting reads
                         // "0.5", asserting 0.50 fails.
                         return Expect(value == a[1], "setting " + a[0], a[1], value);
                     });
}

} // namespace mordane
