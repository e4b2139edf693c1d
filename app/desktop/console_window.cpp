/*
 * Holds the console's output lines, input line and history, and draws them as a panel on the
 * frame. Key presses and text edit the input line. Enter passes it to Submit, which echoes it,
 * remembers it and runs it through the Console; printed output returns through AddLine. Draw turns
 * the same state into UI items and also limits the scroll. Events and drawing are ignored while it
 * is closed, but lines are still collected.
 */
#include "app/desktop/console_window.h"

#include <algorithm>
#include <cmath>

namespace mordane
{
namespace
{
constexpr Color kPanelColor{0.03f, 0.04f, 0.05f, 0.86f};
constexpr Color kInputBackColor{0.1f, 0.12f, 0.14f, 0.95f};
constexpr Color kPromptColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kLineSpacing = 1.3f;
constexpr float kMarginPoints = 8.0f;
constexpr int kPageLines = 10;
} // namespace

// SDL sends SDL_TEXTINPUT only between start and stop, so keys pressed in play make no text.
void ConsoleWindow::SetOpen(bool open)
{
    if (open == open_)
    {
        return;
    }
    open_ = open;
    if (open_)
    {
        SDL_StartTextInput();
    }
    else
    {
        SDL_StopTextInput();
    }
}

void ConsoleWindow::AddLine(std::string line, Color color)
{
    // One entry a screen line: a multi-line text becomes several.
    std::size_t start = 0;
    while (true)
    {
        // "a\nb" gives two entries; "a\n" gives "a" and a blank one, and an empty text still adds
        // one blank line.
        const std::size_t end = line.find('\n', start);
        lines_.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        colors_.push_back(color);
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    // Both deques lose their oldest entry together, because Draw pairs a line with its colour by
    // index.
    while (lines_.size() > kKeptLines)
    {
        lines_.pop_front();
        colors_.pop_front();
    }
}

void ConsoleWindow::Submit(const std::string& line)
{
    // Echoed before the command runs, so that whatever it prints lands below the echo.
    AddLine("> " + line, kEchoColor);
    scroll_ = 0;
    if (!line.empty() && (history_.empty() || history_.back() != line))
    {
        history_.push_back(line);
        if (history_.size() > kKeptHistory)
        {
            history_.erase(history_.begin());
        }
    }
    // Ends browsing: after the erase above, an index into history_ could point at a different
    // line.
    recalled_ = -1;
    const CommandOutcome outcome = console_.ExecuteLine(line);
    switch (outcome.kind)
    {
    case CommandOutcome::Kind::Ok:
    case CommandOutcome::Kind::WaitFrames:
    case CommandOutcome::Kind::WaitSeconds:
        // The window's game runs on by itself; a wait typed here has nothing to hold.
        break;
    case CommandOutcome::Kind::AssertFailed:
        AddLine("assert failed: " + outcome.message, kErrorColor);
        break;
    case CommandOutcome::Kind::Error:
        AddLine(outcome.message, kErrorColor);
        break;
    case CommandOutcome::Kind::Quit:
        // Only raises a flag; the session's loop looks at it after the events and after a script
        // step, and leaves there.
        quitRequested_ = true;
        break;
    }
}

// Steps to an older (-1) or newer (+1) line. With history a, b, c and "x" typed, Up keeps "x" as
// the draft and shows c, and Up again shows b. Down twice gives c, then index 3 is past the last
// and "x" returns. Edits to a recalled line are not written back to history_.
void ConsoleWindow::Recall(int step)
{
    if (history_.empty())
    {
        return;
    }
    const int last = static_cast<int>(history_.size()) - 1;
    if (recalled_ < 0)
    {
        if (step > 0)
        {
            return; // already at the newest: below it is only the draft
        }
        draft_ = input_;
        recalled_ = last;
    }
    else
    {
        recalled_ += step;
    }
    if (recalled_ > last)
    {
        recalled_ = -1;
        input_ = draft_;
        return;
    }
    // Up on the oldest line gives -1, which would mean "not browsing"; it stays at 0 instead.
    recalled_ = std::max(recalled_, 0);
    input_ = history_[static_cast<std::size_t>(recalled_)];
}

void ConsoleWindow::EraseLastCharacter()
{
    // Back over continuation bytes, so a whole UTF-8 character goes.
    while (!input_.empty())
    {
        const auto byte = static_cast<unsigned char>(input_.back());
        input_.pop_back();
        // For "é" (C3 A9), A9 is a continuation byte and the loop goes on; C3 is not, so it stops
        // there.
        if ((byte & 0xC0) != 0x80)
        {
            break;
        }
    }
}

bool ConsoleWindow::HandleEvent(const SDL_Event& e)
{
    if (!open_)
    {
        return false;
    }
    if (e.type == SDL_TEXTINPUT)
    {
        // The toggle key's own character never lands in the line.
        for (const char* c = e.text.text; *c != '\0'; ++c)
        {
            if (*c != '`')
            {
                input_ += *c;
            }
        }
        return true;
    }
    if (e.type == SDL_KEYUP)
    {
        // Releases are claimed as well, so the session does not feed them to the game.
        return true;
    }
    if (e.type != SDL_KEYDOWN)
    {
        return false;
    }
    switch (e.key.keysym.scancode)
    {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    {
        // A copy, because Submit takes a reference and input_ is emptied first.
        const std::string line = input_;
        input_.clear();
        Submit(line);
        break;
    }
    case SDL_SCANCODE_BACKSPACE:
        EraseLastCharacter();
        break;
    case SDL_SCANCODE_UP:
        Recall(-1);
        break;
    case SDL_SCANCODE_DOWN:
        Recall(1);
        break;
    case SDL_SCANCODE_PAGEUP:
        // May run past the oldest line; Draw clamps it, since only there is the number of visible
        // rows known.
        scroll_ += kPageLines;
        break;
    case SDL_SCANCODE_PAGEDOWN:
        scroll_ = std::max(0, scroll_ - kPageLines);
        break;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_GRAVE:
        SetOpen(false);
        break;
    case SDL_SCANCODE_U:
        if ((e.key.keysym.mod & KMOD_CTRL) != 0)
        {
            input_.clear();
        }
        break;
    default:
        break;
    }
    // Keys without a case are claimed too; the character of a printable one arrives separately as
    // SDL_TEXTINPUT.
    return true;
}

void ConsoleWindow::Draw(FrameDesc& frame, int drawableWidth, int drawableHeight, float pointScale,
                         double seconds)
{
    if (!open_)
    {
        return;
    }
    const float width = static_cast<float>(drawableWidth);
    const float height = std::round(static_cast<float>(drawableHeight) * kHeightShare);
    const float font = std::round(kFontPoints * pointScale);
    const float lineHeight = std::round(font * kLineSpacing);
    const float margin = kMarginPoints * pointScale;
    const float inputHeight = lineHeight + margin;

    UiDraw panel;
    panel.kind = UiKind::Quad;
    panel.rect = {0.0f, 0.0f, width, height};
    panel.color = kPanelColor;
    frame.ui.push_back(panel);

    UiDraw inputBack = panel;
    inputBack.rect = {0.0f, height - inputHeight, width, inputHeight};
    inputBack.color = kInputBackColor;
    frame.ui.push_back(inputBack);

    const UiRect textArea{margin, 0.0f, width - 2.0f * margin, height - inputHeight};
    // A drawable 2000 high at pointScale 2 gives a 900 panel, 39 a line and 55 for the input, so
    // (845 - 16) / 39 makes 21 rows. Even a tiny window keeps one.
    const int visible = std::max(1, static_cast<int>((textArea.height - margin) / lineHeight));
    const int count = static_cast<int>(lines_.size());
    // With 30 lines and 21 rows the scroll stops at 9, where the oldest line is the top row.
    // Without lines newest is -1 and no row is drawn.
    scroll_ = std::clamp(scroll_, 0, std::max(0, count - visible));
    const int newest = count - 1 - scroll_;
    // Rows go from the bottom up: row 0 is the newest line shown, just above the input.
    for (int row = 0; row < visible && newest - row >= 0; ++row)
    {
        const auto index = static_cast<std::size_t>(newest - row);
        UiDraw text;
        text.kind = UiKind::Text;
        text.rect = {textArea.x, textArea.height - margin * 0.5f - static_cast<float>(row + 1) * lineHeight,
                     textArea.width, lineHeight};
        text.text = lines_[index];
        text.color = colors_[index];
        text.fontSize = font;
        text.anchor = Text::Alignment::MiddleLeft;
        text.wrap = false;
        text.clip = true;
        text.clipRect = textArea;
        frame.ui.push_back(text);
    }

    // On for the first 0.6 of each second: at 12.7 seconds it is off.
    const bool caretOn = std::fmod(seconds, 1.0) < 0.6;
    promptText_ = "> ";
    promptText_ += input_;
    promptText_ += caretOn ? "_" : " ";
    UiDraw prompt;
    prompt.kind = UiKind::Text;
    prompt.rect = {margin, height - inputHeight, width - 2.0f * margin, inputHeight};
    prompt.text = promptText_;
    prompt.color = kPromptColor;
    prompt.fontSize = font;
    prompt.anchor = Text::Alignment::MiddleLeft;
    prompt.wrap = false;
    prompt.clip = true;
    prompt.clipRect = prompt.rect;
    frame.ui.push_back(prompt);
}

} // namespace mordane
