/*
 * Takes one run of the game from its options to an exit code. The profile is prepared, restored if
 * asked and opened first, and a failure there returns before an engine exists. An inner scope then
 * builds the engine, registers content and commands, and hands control to the desktop, demo, bot
 * or script runner. Teardown order matters: the engine goes first, then audio and the installed
 * preferences, and the store last, since the others hold plain pointers or references to it.
 */
#include "app/application.h"

#include "app/ads_commands.h"
#include "app/app_context.h"
#include "app/bot_trial.h"
#include "app/console.h"
#include "app/demo.h"
#if defined(MORDANE_HAS_DESKTOP)
#include "app/desktop/desktop_runner.h"
#endif
#include "app/engine_commands.h"
#include "app/game_commands.h"
#include "app/headless_runner.h"
#include "app/headless_settings.h"
#include "app/settings_commands.h"
#include "app/save_warning.h"
#include "app/ui_commands.h"
#include "content/game_content.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/player_settings.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/profile_backup.h"
#include "kits/ads/ad_settings.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace mordane
{
namespace
{
// Folds the profile's write-ahead log at scene loads, never in the middle of play.
class ProfileCheckpoint final : public EngineSystem
{
  public:
    // Keeps a reference, so the store must outlive the engine that owns this system;
    // RunApplication declares the store outside the engine's scope for that.
    explicit ProfileCheckpoint(PrefStore& store) : store_(store) {}
    void SceneUnloaded() override { store_.Checkpoint(); }

  private:
    PrefStore& store_;
};

// The desktop waits for the player's close at an ad's end; headless there is nobody to press it.
void ApplyAdOptions(const Options& options)
{
    AdSettings& ads = AdSettings::Current();
    ads.endsByItself = options.headless;
    AdFill fill = AdFill::Ready;
    // "off" is not a fill, so it is tested first. Text that is neither "off" nor a fill leaves the
    // settings as they are.
    if (options.ads == "off")
    {
        ads.adsOff = true;
    }
    else if (ParseAdFill(options.ads, fill))
    {
        ads.FillAll(fill);
    }
}

bool PrepareProfileFolder(const std::string& path, bool isDefault)
{
    if (!isDefault || path == PrefStore::kMemoryPath)
    {
        return true;
    }
    // The default folder is ours to make; a path the player gave must already have its folder.
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (ec)
    {
        std::cerr << "mordane: cannot create the profile folder for " << path << ": " << ec.message()
                  << "\n  pass --profile PATH to keep the profile somewhere else" << std::endl;
        return false;
    }
    return true;
}
} // namespace

int RunApplication(const Options& options)
{
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(options.logLevel, level);
    Log::SetLevel(level);

    AppContext app;
    app.options = options;
    const bool isDefault = options.profile.empty();
    const std::string profilePath = isDefault ? DefaultProfilePath() : options.profile;
    if (!PrepareProfileFolder(profilePath, isDefault))
    {
        return kExitProfileProblem;
    }
    // Restoring comes before Open, so the store opens the restored file instead of having it
    // replaced underneath it.
    if (options.restoreBackup)
    {
        std::string report;
        if (profilePath == PrefStore::kMemoryPath || !RestoreProfileBackup(profilePath, report))
        {
            // For the in-memory profile the || stops before RestoreProfileBackup runs, so the
            // report is still empty and the fixed text is printed.
            std::cerr << "mordane: " << (report.empty() ? "--restore-backup needs a profile file" : report)
                      << std::endl;
            return kExitProfileProblem;
        }
        Log::Info(report);
    }
    PrefStore::OpenResult opened = PrefStore::Open(profilePath);
    if (!opened)
    {
        std::cerr << "mordane: " << opened.error << std::endl;
        return kExitProfileProblem;
    }
    // This is the one owner; app.store and PlayerPrefs get raw pointers that are good only until
    // this function returns.
    std::unique_ptr<PrefStore> store = std::move(opened.store);
    app.store = store.get();
    PlayerPrefs::Install(store.get());

    int exitCode = 0;
    {
        // The enclosing braces end the engine's life before audio shuts down and the preferences
        // are uninstalled, so its systems can still use both while they are destroyed.
        Engine engine;
        Random::InitState(options.seed);
        AudioClips::Preload();
        Audio::Init(options.headless);
        engine.AddSystem<ProfileCheckpoint>(*store);
        engine.AddSystem<SaveWarning>([&store] { return store->SaveProblem(); });
        ApplyAdOptions(options);
        if (const std::string problem = RegisterGameContent(); !problem.empty())
        {
            std::cerr << "mordane: the game's content is damaged: " << problem << std::endl;
            // No early return here: both run branches below test exitCode, so damaged content
            // skips play but still goes through the whole teardown.
            exitCode = kExitStartupProblem;
        }

        Console console;
        console.print = [](const std::string& line) { std::cout << line << std::endl; };
        RegisterEngineCommands(console, app);
        RegisterGameCommands(console, app);
        RegisterUiCommands(console);
        RegisterAdsCommands(console);
        RegisterSettingsCommands(console);

        if (exitCode == 0 && options.headless)
        {
            PlayerSettings::Install(&engine.AddSystem<HeadlessSettings>());
            AudioClips::FinishPreload();
            SceneManager::BuildNow(0);
            // The demo wins over a bot when both are asked for; with neither, the console drives
            // the run.
            exitCode = options.demo           ? RunDemo(engine, app)
                       : !options.bot.empty() ? RunBotTrial(engine, app)
                                              : RunHeadless(engine, console, app);
        }
        else if (exitCode == 0)
        {
#if defined(MORDANE_HAS_DESKTOP)
            exitCode = RunDesktop(engine, console, app);
#else
            std::cerr << "mordane: this build has no desktop window; run with --headless" << std::endl;
            exitCode = kExitStartupProblem;
#endif
        }
        // The headless settings belong to the engine, so the pointer is dropped while the engine
        // is still alive.
        PlayerSettings::Install(nullptr);
    }
    AudioClips::StopPreload();
    Audio::Shutdown();
    // Must come before the return, which destroys the store this pointer refers to.
    PlayerPrefs::Install(nullptr);
    return exitCode;
}

} // namespace mordane
