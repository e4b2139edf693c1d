/*
 * Checks how the console cuts text into words and commands, and how whole scripts run from text to
 * exit code. The tokenizer tests call Console's static functions directly. ScriptTest registers
 * the engine commands on a real console, feeds a script to a ScriptRunner as a stream and plays
 * its waits as frames of the test scene. The cases tell three outcomes apart: 0 for a script that
 * ran through or quit, 1 for a failed assert, and 2 for a line that could not be understood.
 */
#include "app/console.h"
#include "app/engine_commands.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mordane
{
namespace
{

TEST(ConsoleTokenize, WordsQuotesAndComments)
{
    struct Case
    {
        const char* line;
        Args expected;
    };
    // Blanks split words only outside quotes, a hash starts a comment only outside quotes, and an
    // empty pair of quotes still counts as a word, so a command can be given an empty argument.
    const Case cases[] = {
        {"wait 2", {"wait", "2"}},
        {"  assert   text \"A Hostage has been Killed\"  ", {"assert", "text", "A Hostage has been Killed"}},
        {"assert log \"Targets  \" # two blanks matter", {"assert", "log", "Targets  "}},
        {"# only a comment", {}},
        {"prefs set-string PrivacyCheck \"say \\\"hi\\\"\"", {"prefs", "set-string", "PrivacyCheck", "say \"hi\""}},
        {"click \"\"", {"click", ""}},
        {"assert text \"# not a comment\"", {"assert", "text", "# not a comment"}},
    };
    for (const Case& c : cases)
    {
        Args out;
        std::string error;
        ASSERT_TRUE(Console::Tokenize(c.line, out, error)) << c.line;
        EXPECT_EQ(out, c.expected) << c.line;
    }
    Args out;
    std::string error;
    EXPECT_FALSE(Console::Tokenize("assert text \"open", out, error));
    EXPECT_EQ(error, "unclosed quote");
}

TEST(ConsoleTokenize, ExecSplitsOnSemicolonsOutsideQuotes)
{
    // The semicolon inside "a; b" does not split, which leaves three parts. Parts are not trimmed:
    // the second keeps its leading blank, which Tokenize skips later.
    const auto parts = Console::SplitCommands("start mission 1; assert text \"a; b\";wait 4");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], " assert text \"a; b\"");
    EXPECT_EQ(parts[2], "wait 4");
}

class ScriptTest : public test::SceneTest
{
  protected:
    void SetUp() override
    {
        // The commands reach the preferences through app, so app.store has to point at the current
        // profile's store before a script runs.
        app.store = &prefs();
        RegisterEngineCommands(console, app);
        console.print = [this](const std::string& line) { printed.push_back(line); };
    }

    // Runs a whole script, letting waits pass as frames; returns the exit code.
    int Run(const std::string& text, std::string* stderrText = nullptr)
    {
        // The last argument is the name the error messages put before the line number, as in
        // "t.console:3:".
        ScriptRunner runner(console, StreamScript(std::make_unique<std::istringstream>(text), nullptr, "t.console"));
        // Google Test allows one capture of standard error at a time, so the loop below must
        // always come out at the matching GetCapturedStderr.
        testing::internal::CaptureStderr();
        int code = 0;
        for (;;)
        {
            const auto step = runner.Next();
            if (step.finished)
            {
                code = step.exitCode;
                break;
            }
            // Waits in seconds become frames at 60 a second, rounded to the nearest: 0.5 gives
            // 30.5, cut to 30 frames. A wait in frames is taken as it is.
            const int frames = step.waitKind == CommandOutcome::Kind::WaitFrames
                                   ? static_cast<int>(step.waitAmount)
                                   : static_cast<int>(step.waitAmount * 60.0 + 0.5);
            Frames(frames);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        if (stderrText != nullptr)
        {
            *stderrText = err;
        }
        return code;
    }

    AppContext app;
    Console console;
    std::vector<std::string> printed;
};

TEST_F(ScriptTest, ExitCodesAndLineNumbers)
{
    struct Case
    {
        const char* script;
        int code;
        const char* err; // a piece of standard error, or "" for none
    };
    const Case cases[] = {
        {"# nothing\n\nprefs set TotalCash 5\nassert prefs TotalCash 5\n", 0, ""},
        {"prefs set TotalCash 5\n\nassert prefs TotalCash 6\n", 1,
         "t.console:3: prefs TotalCash: expected 6, got 5"},
        {"assert prefs Missing 1\n", 1, "t.console:1: prefs Missing: expected 1, but the key is not set"},
        {"wait 1\nfrobnicate\nassert prefs X 1\n", 2, "t.console:2: unknown command \"frobnicate\""},
        {"prefs set TotalCash lots\n", 2, "t.console:1: usage: prefs set KEY INT"},
        {"assert text \"unclosed\n", 2, "t.console:1: unclosed quote"},
        {"wait -1\n", 2, "usage: wait SECONDS"},
        {"wait inf\n", 2, "usage: wait SECONDS"},
        {"wait nan\n", 2, "usage: wait SECONDS"},
        {"assert wibble 3\n", 2, "unknown form of \"assert\" \"wibble\""},
        {"quit\nfrobnicate\n", 0, ""},
        {"wait 0.5\nassert timescale 1\nassert count Player 0\n", 0, ""},
        {"assert count Player 1\n", 1, "count Player: expected 1, got 0"},
        {"assert log \"never written\"\n", 1,
         "t.console:1: log: expected a line containing \"never written\""},
        {"prefs set-string PrivacyCheck true\nassert prefs PrivacyCheck true\nassert no-prefs TotalCash\n", 0,
         ""},
    };
    for (const Case& c : cases)
    {
        // Each case starts with empty preferences; otherwise the TotalCash set by the first would
        // make the last one's no-prefs check fail. The store pointer is taken again because the
        // profile has changed.
        NewProfile();
        app.store = &prefs();
        std::string err;
        EXPECT_EQ(Run(c.script, &err), c.code) << c.script;
        if (*c.err == '\0')
        {
            EXPECT_EQ(err, "") << c.script;
        }
        else
        {
            EXPECT_NE(err.find(c.err), std::string::npos) << "stderr was: " << err;
        }
    }
}

TEST_F(ScriptTest, WaitAdvancesGameFrames)
{
    EXPECT_EQ(Run("wait 2\nframes 3\n"), 0);
    // 2 seconds at 60 frames make 120, and the 3 frames asked for by number bring it to 123.
    EXPECT_EQ(Time::frameCount, 123);
}

TEST_F(ScriptTest, LogAssertSeesOnlyLinesSinceClear)
{
    Log::Error("OBjective Enemies Complete");
    // The error is logged before the script starts, and the assert after "log clear" must no
    // longer find it, hence the 1.
    EXPECT_EQ(Run("assert log \"Enemies Complete\"\nlog clear\nassert log \"Enemies\"\n"), 1);
}

TEST_F(ScriptTest, DumpPrintsEveryKeySorted)
{
    // The keys are set in the order b, a but dumped a first. Asking for a key that is not set
    // prints a line and is no failure, so the code stays 0.
    EXPECT_EQ(Run("prefs set b 2\nprefs set-string a x\nprefs dump\nprefs get b\nprefs get zz\n"), 0);
    EXPECT_EQ(printed, (std::vector<std::string>{"a string x", "b int 2", "b=2", "zz is not set"}));
}

} // namespace
} // namespace mordane
