/*
 * Checks scripts that play along with the game, and the console window that shares their commands.
 * The fixture registers a command that notes the frame it ran in, and Play steps a ScriptDriver
 * once a frame as the game loop would. Fixed scripts end the game with their exit code. Standard
 * input, played here by a pipe, goes on after bad lines and leaves the game running when it
 * closes. The window is tested with lines submitted directly and with SDL events made by hand.
 */
#include "app/desktop/console_window.h"
#include "app/desktop/script_driver.h"
#include "app/engine_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace mordane
{
namespace
{

// A console whose `mark NAME` records when it ran.
class DriverTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterEngineCommands(console, app);
        console.Register("mark", "mark NAME",
                         [this](const Args& a)
                         {
                             // The mark carries the fixture's own frame counter. The arguments
                             // come without the command's name, so the first one is already NAME.
                             marks.push_back(a.at(0) + "@" + std::to_string(frame));
                             return CommandOutcome::Ok();
                         });
    }
    // Steps the driver once a frame of `seconds` until it ends the game or `frames` pass.
    std::optional<int> Play(ScriptDriver& driver, int frames, double seconds)
    {
        // Uses the member and not a local, since the mark command reads it. Each call starts again
        // from 0, so marks from separate calls can bear the same frame.
        for (frame = 0; frame < frames; ++frame)
        {
            if (auto code = driver.Step(seconds))
            {
                return code;
            }
        }
        return std::nullopt;
    }

    Console console;
    AppContext app;
    std::vector<std::string> marks;
    int frame = 0;
};

TEST_F(DriverTest, WaitsInRealTimeAndFramesInFrames)
{
    ScriptDriver driver(console, ExecScript("mark a; frames 3; mark b; wait 0.5; mark c; wait 0; mark d"),
                        nullptr);
    // Frames of a tenth of a second: `wait 0.5` holds for five of them.
    const auto code = Play(driver, 100, 0.1);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    // Three frames put b at 3, and five tenths of a second put c at 8. A wait of 0 holds nothing,
    // so d runs in the same frame as c.
    EXPECT_EQ(marks, (std::vector<std::string>{"a@0", "b@3", "c@8", "d@8"}));
    EXPECT_FALSE(driver.running());
}

TEST_F(DriverTest, AFailureEndsTheGameWithItsCode)
{
    ScriptDriver failing(console, ExecScript("frames 2; assert timescale 3"), nullptr);
    // The codes are those of a script run without a window: 1 for a failed assertion, 2 for a
    // command that cannot be run.
    EXPECT_EQ(Play(failing, 10, 0.016), std::optional<int>(1));
    ScriptDriver broken(console, ExecScript("no such command"), nullptr);
    EXPECT_EQ(Play(broken, 10, 0.016), std::optional<int>(2));
}

TEST_F(DriverTest, StandardInputPlaysOnUntilQuit)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    auto source = std::make_unique<StdinScript>(fds[0]);
    // The driver takes ownership of the script in the move below, so the plain pointer is fetched
    // first. It is passed along as well, which is how the driver is told that this script is
    // standard input.
    StdinScript* in = source.get();
    ScriptDriver driver(console, std::move(source), in);

    // The pipe is open but empty, so a read that waited for input would hang the test here.
    EXPECT_EQ(Play(driver, 3, 0.016), std::nullopt); // nothing typed yet: the game just plays
    const std::string typed = "mark a\nno such command\nmark b\n";
    ASSERT_EQ(::write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    EXPECT_EQ(Play(driver, 3, 0.016), std::nullopt); // the bad line is printed, play goes on
    // Both marks ran in frame 0: lines that are ready are worked through in one step, and the
    // unknown command between them does not cost a frame.
    EXPECT_EQ(marks, (std::vector<std::string>{"a@0", "b@0"}));
    EXPECT_TRUE(driver.running());

    ASSERT_EQ(::write(fds[1], "quit\n", 5), 5);
    EXPECT_EQ(Play(driver, 3, 0.016), std::optional<int>(0));
    ::close(fds[1]);
    ::close(fds[0]);
}

TEST_F(DriverTest, TheInputsEndLeavesThePlayerPlaying)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    auto source = std::make_unique<StdinScript>(fds[0]);
    StdinScript* in = source.get();
    ScriptDriver driver(console, std::move(source), in);
    // With the writing end closed the reader sees the end of input, and the unfinished line must
    // still run.
    ASSERT_EQ(::write(fds[1], "mark last", 9), 9); // no newline before the end
    ::close(fds[1]);
    EXPECT_EQ(Play(driver, 3, 0.016), std::nullopt);
    EXPECT_EQ(marks, (std::vector<std::string>{"last@0"}));
    // The driver has stopped, but Play gave no exit code: the end of input is not a quit.
    EXPECT_FALSE(driver.running());
    ::close(fds[0]);
}

TEST_F(DriverTest, ConsoleWindowRunsLinesAndRecallsThem)
{
    ConsoleWindow window(console);
    // Sends what the commands print into the window, so that help's output can be looked for among
    // its lines.
    console.print = [&](const std::string& line) { window.AddLine(line); };
    window.SetOpen(true);
    window.Submit("mark first");
    window.Submit("frobnicate");
    window.Submit("help");
    // Submitted lines run at once, without a driver. Play was never called, so the frame is still
    // 0.
    EXPECT_EQ(marks, (std::vector<std::string>{"first@0"}));
    const auto& lines = window.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "> frobnicate"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mark NAME"), lines.end()); // help's output
    bool errorShown = false;
    for (const std::string& l : lines)
    {
        // The echo of a typed line begins with '>', so a line naming the command without that sign
        // must be the error itself.
        errorShown = errorShown || (l.find("frobnicate") != std::string::npos && l[0] != '>');
    }
    EXPECT_TRUE(errorShown);

    auto key = [&](SDL_Scancode code)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        // The window has to claim these keys, so that its caller knows they are used up.
        EXPECT_TRUE(window.HandleEvent(e));
    };
    auto type = [&](const char* text)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text field is a fixed array; snprintf cuts longer text to fit and always ends it
        // with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        window.HandleEvent(e);
    };
    type("sta`te"); // the toggle key's character is never typed
    EXPECT_EQ(window.input(), "state");
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(window.input(), "help");
    // Help was the newest line. Two more steps reach "mark first", the oldest, and the third has
    // nowhere to go and stays there.
    key(SDL_SCANCODE_UP);
    key(SDL_SCANCODE_UP);
    key(SDL_SCANCODE_UP);
    EXPECT_EQ(window.input(), "mark first");
    // Down through "frobnicate" and "help", and the third step leaves the history for the
    // unfinished line.
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_DOWN);
    EXPECT_EQ(window.input(), "state"); // back to what was being typed
    key(SDL_SCANCODE_BACKSPACE);
    type("\xC3\xA9"); // é: two bytes, one backspace
    // The first backspace made "stat". This one must take both bytes of the new character, or half
    // of it would stay in the text.
    key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(window.input(), "stat");

    window.Submit("quit");
    // Quit only raises a flag here; the window stays open until Escape closes it below.
    EXPECT_TRUE(window.quitRequested());
    key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(window.open());
}

} // namespace
} // namespace mordane
