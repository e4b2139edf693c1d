/*
 * Proves that the link opener takes plain web links alone and hands each one to an external
 * program as a single argument. A small shell script in a temporary directory plays that program
 * and writes what it received to a file, which the tests read back. Launching is off unless a test
 * turns it on; links are then just recorded. Since the opener runs as a separate process, a test
 * has to wait for it before reading the file or concluding that nothing ran.
 */
#include "kits/platform/link_opener.h"

#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace mordane
{
namespace
{

namespace fs = std::filesystem;

// A stand-in for the desktop's opener: it writes down how many arguments it got, each on a line,
// whether it could see a file the game had open, and whatever it could read on its input.
constexpr const char* kFakeOpener = R"(#!/bin/sh
exec > "$OPENER_OUT"
echo "$#"
for a in "$@"; do printf '%s\n' "$a"; done
if [ -e "/proc/self/fd/$OPENER_LEAK_FD" ]; then echo "leaked"; fi
if read -r line; then echo "stdin:$line"; fi
)";

class LinkOpenerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::ClearRecent();
        // The process id keeps test runs going on at the same time out of each other's directory.
        dir = fs::temp_directory_path() / ("link_opener_" + std::to_string(getpid()));
        fs::create_directories(dir);
        opener = dir / "opener";
        // The temporary stream closes at the end of this statement. Linux refuses to execute a
        // file that is still open for writing, so it must be closed before a launch.
        std::ofstream(opener) << kFakeOpener;
        fs::permissions(opener, fs::perms::owner_all);
        // The script finds its output file through the environment it inherits.
        setenv("OPENER_OUT", (dir / "out").c_str(), 1);
        LinkOpener::SetOpenerProgram(opener.string());
        LinkOpener::ClearOpened();
    }
    void TearDown() override
    {
        // Must come first: an opener still running would write into the directory that is about to
        // be removed.
        LinkOpener::WaitForOpeners();
        LinkOpener::SetLaunching(false);
        LinkOpener::SetOpenerProgram(LinkOpener::kDefaultOpener);
        LinkOpener::ClearOpened();
        fs::remove_all(dir);
        Log::SetEcho(true);
    }
    // Yields one entry per line, and an empty list if the script never ran.
    std::vector<std::string> OpenerSaw() const
    {
        std::ifstream in(dir / "out");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

    fs::path dir;
    fs::path opener;
};

TEST_F(LinkOpenerTest, OnlyWebLinksWithoutSpacesOrControlCharactersAreOpened)
{
    struct Case
    {
        std::string url;
        bool openable;
    };
    // The entry with a zero byte passes its length, 22 characters plus the zero and the x, because
    // a plain literal would end at the zero and look like a good link. The scheme is matched in
    // lower case only.
    const Case cases[] = {
        {"https://store.example/store/apps/details?id=a.b", true},
        {"http://localhost:8080/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false}, // would be read as the opener's own option
        {"https://", false},
        {"https://store.example/a b", false},
        {"https://store.example/\n--version", false},
        {std::string("https://store.example/\0x", 24), false},
        {"HTTPS://STORE.EXAMPLE", false},
        {"", false},
    };
    // Launching is on so that a link wrongly let through would really start the script and leave
    // its output file behind.
    LinkOpener::SetLaunching(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(LinkOpener::IsOpenable(c.url), c.openable);
        // Accepted links are only classified, not opened, so the record and the output file must
        // both stay empty.
        if (!c.openable)
        {
            Log::ClearRecent();
            EXPECT_FALSE(LinkOpener::Open(c.url));
            EXPECT_TRUE(Log::RecentContains("only http and https links are opened"));
        }
    }
    LinkOpener::WaitForOpeners();
    EXPECT_TRUE(LinkOpener::Opened().empty());
    EXPECT_FALSE(fs::exists(dir / "out")) << "a refused link started the opener";
}

TEST_F(LinkOpenerTest, WithoutADesktopLinksAreRecordedAndNothingRuns)
{
    EXPECT_FALSE(LinkOpener::launching());
    EXPECT_TRUE(LinkOpener::Open("https://store.example/one"));
    // Open reports success here although nothing is started; being recorded and logged is enough.
    EXPECT_TRUE(LinkOpener::Open("https://store.example/two"));
    LinkOpener::WaitForOpeners();
    EXPECT_EQ(LinkOpener::Opened(),
              (std::vector<std::string>{"https://store.example/one", "https://store.example/two"}));
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_TRUE(Log::RecentContains("https://store.example/two"));
}

TEST_F(LinkOpenerTest, TheLinkReachesTheOpenerAsOneArgumentWithNoShellAndNothingOfTheGames)
{
    const fs::path sentinel = dir / "ran";
    // A shell would run any of these touch commands and create the file. ${IFS} stands where a
    // space would be, since a real space would make the link unacceptable before it got that far.
    const std::string url = "https://store.example/?a=$(touch${IFS}" + sentinel.string() +
                            ")&b=`touch${IFS}" + sentinel.string() + "`;touch${IFS}" + sentinel.string() +
                            "|x'\"";
    ASSERT_TRUE(LinkOpener::IsOpenable(url));

    // A file the game holds open (the profile and its lock), and a script arriving on standard input.
    const int held = open((dir / "held").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(held, 0);
    // The script cannot know the descriptor's number, so it is passed along. The file is opened
    // without close-on-exec, so a plain fork and exec would hand it to the script.
    setenv("OPENER_LEAK_FD", std::to_string(held).c_str(), 1);
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    // The real standard input is kept aside and put back once the opener has finished.
    const int savedStdin = dup(0);
    dup2(input[0], 0);
    close(input[0]);
    ASSERT_EQ(write(input[1], "wait 1\n", 7), 7);
    // With the write end closed, a reader gets the one line and then end of file instead of
    // blocking.
    close(input[1]);

    LinkOpener::SetLaunching(true);
    const bool opened = LinkOpener::Open(url);
    LinkOpener::WaitForOpeners();
    dup2(savedStdin, 0);
    close(savedStdin);
    close(held);

    EXPECT_TRUE(opened);
    // An exact match: the argument count, then the link unchanged. An inherited file or readable
    // input would have added a further line.
    EXPECT_EQ(OpenerSaw(), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(fs::exists(sentinel)) << "the link went through a shell";
    EXPECT_EQ(LinkOpener::Opened(), std::vector<std::string>{url});
}

TEST_F(LinkOpenerTest, AMissingOpenerIsAWarningNotAFault)
{
    LinkOpener::SetLaunching(true);
    LinkOpener::SetOpenerProgram((dir / "no-such-opener").string());
    // The failed start is known by the time Open returns, so the caller gets false at once.
    EXPECT_FALSE(LinkOpener::Open("https://store.example/x"));
    EXPECT_TRUE(Log::RecentContains("did not start"));
}

} // namespace
} // namespace mordane
