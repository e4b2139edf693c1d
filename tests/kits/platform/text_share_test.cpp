/*
 * Tests sharing text on the desktop, where a share lands on the clipboard and a confirmation box
 * appears in the scene. Each test builds a request, passes it to TextShare::Share, then checks the
 * clipboard, the remembered last request and, after running frames, the boxes found by tag.
 */
#include "kits/platform/clipboard.h"
#include "kits/platform/share_confirmation.h"
#include "kits/platform/text_share.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/ui_query.h"

#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

constexpr float kStep = 1.0f / 60.0f;

class TextShareTest : public test::SceneTest
{
  protected:
    // The desktop's clipboard outlives a game; each test starts it clean.
    void SetUp() override
    {
        Clipboard::Clear();
        // The rejection test expects Last() to be empty, so a request remembered from an earlier
        // test would fail it.
        TextShare::ClearLast();
    }
    static ShareRequest Request(const std::string& text)
    {
        // Action and type keep their defaults, which the first test shows are accepted; the
        // rejection test overrides both.
        ShareRequest r;
        r.subject = "Mordane";
        r.text = text;
        r.chooserTitle = "Share Via";
        return r;
    }
    static std::size_t Shown() { return GameObject::FindGameObjectsWithTag(ShareConfirmation::kTag).size(); }
};

TEST_F(TextShareTest, ThePlainTextGoesToTheClipboardUnderTheChoosersTitle)
{
    ASSERT_TRUE(TextShare::Share(Request("https://store.example/store/apps/details?id=a.b")));
    EXPECT_EQ(Clipboard::Text(), "https://store.example/store/apps/details?id=a.b");
    ASSERT_TRUE(TextShare::Last().has_value());
    EXPECT_EQ(TextShare::Last()->subject, "Mordane");
    engine.Frames(1, kStep);
    EXPECT_EQ(Shown(), 1u);
    for (const char* text : {"Share Via", "Mordane", "https://store.example/store/apps/details?id=a.b",
                             ShareConfirmation::kCopiedText})
    {
        EXPECT_TRUE(UiQuery::TextShown(text)) << text;
    }
}

TEST_F(TextShareTest, OnlyAPlainTextSendIsShared)
{
    struct Case
    {
        const char* action;
        const char* type;
    };
    // Each case has one field wrong and the other right, so both checks are exercised separately.
    for (const Case c : {Case{"ACTION_VIEW", "text/plain"}, Case{"ACTION_SEND", "image/png"}})
    {
        SCOPED_TRACE(std::string(c.action) + " " + c.type);
        ShareRequest r = Request("x");
        r.action = c.action;
        r.type = c.type;
        EXPECT_FALSE(TextShare::Share(r));
    }
    EXPECT_EQ(Clipboard::Text(), "");
    EXPECT_FALSE(TextShare::Last().has_value());
    engine.Frames(1, kStep);
    EXPECT_EQ(Shown(), 0u);
}

TEST_F(TextShareTest, TheConfirmationGoesAfterItsRealTimeEvenWhilePausedAndANewShareReplacesIt)
{
    // With scaled time stopped, the box can only expire by unscaled time.
    Time::timeScale = 0.0f;
    TextShare::Share(Request("first"));
    TextShare::Share(Request("second")); // the same frame: still one box
    engine.Frames(1, kStep);
    EXPECT_EQ(Shown(), 1u);
    EXPECT_TRUE(UiQuery::TextShown("second"));
    EXPECT_EQ(Clipboard::Text(), "second");

    const int frames = static_cast<int>(ShareConfirmation::kShownSeconds / kStep);
    // One frame has already run, so this reaches frames - 2, just short of expiry; the next four
    // reach frames + 2. The margin absorbs rounding in the division and the cast.
    engine.Frames(frames - 3, kStep);
    EXPECT_EQ(Shown(), 1u);
    engine.Frames(4, kStep);
    EXPECT_EQ(Shown(), 0u);

    TextShare::Share(Request("third"));
    engine.Frames(1, kStep);
    ASSERT_EQ(UiQuery::FindButton("CloseShare").error, "");
    // Only one frame has passed since the third share, so the click closes the box, not the
    // timeout.
    UiQuery::Click("CloseShare");
    engine.Frames(1, kStep);
    EXPECT_EQ(Shown(), 0u);
}

} // namespace
} // namespace mordane
