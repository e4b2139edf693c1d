/*
 * Checks web links, records them and, when launching is on, starts an external opener for each.
 * Open runs the steps in order: refuse a bad link, record it, stop there if launching is off,
 * collect openers that have ended, then spawn a new one. The switch, program name, link record and
 * child process ids live in one shared state without a lock, so calls must not overlap between
 * threads.
 */
#include "kits/platform/link_opener.h"

#include "engine/log/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace mordane
{
namespace
{
struct OpenerState
{
    bool launching = false;
    std::string program = LinkOpener::kDefaultOpener;
    std::vector<std::string> opened;
    std::vector<pid_t> running;
};

OpenerState& State()
{
    static OpenerState state;
    return state;
}

// A child that has ended stays a zombie until waitpid collects it. With WNOHANG a result of 0
// means still running, so its id is kept; an id that was collected, or that waitpid reports an
// error for, is dropped. EINTR is only an interrupted wait and is tried again.
void Collect(bool wait)
{
    std::vector<pid_t>& running = State().running;
    for (std::size_t i = 0; i < running.size();)
    {
        pid_t done = 0;
        do
        {
            done = waitpid(running[i], nullptr, wait ? 0 : WNOHANG);
        } while (done == -1 && errno == EINTR);
        if (done == 0)
        {
            ++i;
            continue;
        }
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Starts the opener with the link as its only argument; the error number, or 0.
int Launch(const std::string& program, const std::string& url)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // The game's standard output is its log: the opener's chatter stays out of it.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The browser it starts may live longer than the game: it must not hold the profile open.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#endif
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The signal mask is inherited across a spawn, so an empty one keeps signals blocked in the
    // game from staying blocked in the opener.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Ignored signals stay ignored in a spawned program, so these go back to their default action.
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGCHLD})
    {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A session of its own: a Ctrl-C meant for the game does not close the player's browser.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    // argv wants mutable char pointers, so both strings are copied; the copies must live until the
    // spawn call returns.
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int error = posix_spawnp(&pid, program.c_str(), &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error == 0)
    {
        State().running.push_back(pid);
    }
    return error;
}
} // namespace

bool LinkOpener::IsOpenable(std::string_view url)
{
    std::size_t schemeEnd = 0;
    if (url.substr(0, 8) == "https://")
    {
        schemeEnd = 8;
    }
    else if (url.substr(0, 7) == "http://")
    {
        schemeEnd = 7;
    }
    if (schemeEnd == 0 || url.size() == schemeEnd)
    {
        return false;
    }
    for (const char c : url)
    {
        // Unsigned, so bytes of 0x80 and above do not turn negative and count as control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F)
        {
            return false;
        }
    }
    return true;
}

bool LinkOpener::Open(const std::string& url)
{
    if (!IsOpenable(url))
    {
        Log::Warning("Not opening \"" + url + "\": only http and https links are opened");
        return false;
    }
    OpenerState& state = State();
    // Recorded before the launch, so a link stays in the list even when the opener fails to start.
    state.opened.push_back(url);
    if (!state.launching)
    {
        Log::Info("Link (not opened without a desktop): " + url);
        return true;
    }
    Collect(false);
    if (const int error = Launch(state.program, url); error != 0)
    {
        Log::Warning("Cannot open " + url + ": " + state.program + " did not start (" + std::strerror(error) +
                     ")");
        return false;
    }
    Log::Info("Opening " + url);
    return true;
}

void LinkOpener::SetLaunching(bool launching)
{
    State().launching = launching;
}

bool LinkOpener::launching()
{
    return State().launching;
}

void LinkOpener::SetOpenerProgram(std::string program)
{
    State().program = std::move(program);
}

const std::vector<std::string>& LinkOpener::Opened()
{
    return State().opened;
}

void LinkOpener::ClearOpened()
{
    State().opened.clear();
}

void LinkOpener::WaitForOpeners()
{
    Collect(true);
}

} // namespace mordane
