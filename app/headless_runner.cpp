/*
 * Runs the engine with no window by calling its frame function with one fixed step, as fast as the
 * machine allows. RunHeadless picks one source of console commands, then alternates between asking
 * the script runner for its next step and advancing the frames that step waits for. The exit code
 * is the script's own, 0 when the game quits, or 2 when the script file cannot be opened.
 */
#include "app/headless_runner.h"

#include "app/script_runner.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>

namespace mordane
{

void AdvanceFrames(Engine& engine, AppContext& app, long frames)
{
    const auto step = static_cast<float>(app.options.step);
    for (long i = 0; i < frames; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(step);
        app.stats.Record(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

bool AdvanceUntilScene(Engine& engine, AppContext& app, const char* scene, double seconds)
{
    const double start = Time::timeExact;
    // The scene is tested before a frame runs, so one that is already up costs no frame.
    while (SceneManager::ActiveSceneName() != scene && Time::timeExact - start < seconds)
    {
        AdvanceFrames(engine, app, 1);
    }
    return SceneManager::ActiveSceneName() == scene;
}

int RunHeadless(Engine& engine, Console& console, AppContext& app)
{
    std::unique_ptr<ScriptSource> source;
    if (!app.options.exec.empty())
    {
        source = ExecScript(app.options.exec);
    }
    else if (app.options.script == "-")
    {
        source = StreamScript(nullptr, &std::cin, "<stdin>");
    }
    else if (!app.options.script.empty())
    {
        auto file = std::make_unique<std::ifstream>(app.options.script);
        if (!*file)
        {
            std::cerr << "mordane: cannot read script " << app.options.script << std::endl;
            return 2;
        }
        // The source takes ownership of the file stream, which must outlive this block; standard
        // input is lent as a plain pointer instead.
        source = StreamScript(std::move(file), nullptr, app.options.script);
    }
    else
    {
        // Nothing to run: boot, settle one second, and stop (a smoke test of the content).
        AdvanceFrames(engine, app, std::lround(1.0 / app.options.step));
        Log::Info("headless run finished (no --script, --exec or --demo given)");
        return 0;
    }

    ScriptRunner runner(console, std::move(source));
    for (;;)
    {
        const ScriptRunner::Step step = runner.Next();
        if (step.finished)
        {
            return step.exitCode;
        }
        // A wait in seconds becomes whole frames: 0.5 s at a step of 1/60 gives 30. A wait that
        // rounds to 0 goes straight on to the next command.
        const long frames = step.waitKind == CommandOutcome::Kind::WaitFrames
                                ? std::lround(step.waitAmount)
                                : std::lround(step.waitAmount / app.options.step);
        // The game quitting (its quit button) ends the run after that frame, as a normal exit.
        for (long i = 0; i < frames && !Application::quitRequested(); ++i)
        {
            AdvanceFrames(engine, app, 1);
        }
        if (Application::quitRequested())
        {
            Log::Info("The game quit");
            return 0;
        }
    }
}

} // namespace mordane
