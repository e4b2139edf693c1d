#pragma once
// The console in the window, opened and closed with the backquote key: the same commands as
// --script, typed into an input line, with their output and the log's lines above it. While it
// is open it takes the keyboard (SDL text input), and the game's keys are not fed.
#include "app/console.h"
#include "app/render/frame_desc.h"
#include "engine/log/log.h"

#include <SDL2/SDL.h>

#include <deque>
#include <string>
#include <vector>

namespace mordane
{

class ConsoleWindow
{
  public:
    static constexpr std::size_t kKeptLines = 500;
    static constexpr std::size_t kKeptHistory = 100;
    static constexpr float kHeightShare = 0.45f; // of the window, from the top
    static constexpr float kFontPoints = 15.0f;  // scaled by the screen's pixels per point

    explicit ConsoleWindow(Console& console) : console_(console) {}

    bool open() const { return open_; }
    void SetOpen(bool open);

    // Adds one output line (printing commands, log lines, command errors).
    void AddLine(std::string line, Color color = kOutputColor);
    const std::deque<std::string>& lines() const { return lines_; }
    const std::string& input() const { return input_; }

    // Keys and text while open. Returns true when the event was the console's.
    bool HandleEvent(const SDL_Event& event);
    // Runs `line` as the console's input line would (echo, history, outcome).
    void Submit(const std::string& line);
    // A `quit` was typed.
    bool quitRequested() const { return quitRequested_; }

    // Appends the console's panel on top of the frame's UI. `pointScale` is drawable pixels per
    // window point (2 on a high-DPI screen). `seconds` blinks the caret.
    void Draw(FrameDesc& frame, int drawableWidth, int drawableHeight, float pointScale, double seconds);

  private:
    static constexpr Color kOutputColor{0.86f, 0.88f, 0.84f, 1.0f};
    static constexpr Color kEchoColor{0.55f, 0.8f, 1.0f, 1.0f};
    static constexpr Color kErrorColor{1.0f, 0.5f, 0.42f, 1.0f};

    void Recall(int step);
    void EraseLastCharacter();

    Console& console_;
    bool open_ = false;
    bool quitRequested_ = false;
    std::deque<std::string> lines_;
    std::deque<Color> colors_;
    std::string input_;
    std::vector<std::string> history_;
    int recalled_ = -1; // index into history_ while browsing it, else -1
    std::string draft_; // what was typed before browsing began
    int scroll_ = 0;    // lines scrolled back from the newest
    std::string promptText_;
};

} // namespace mordane
