// Text layout with the game's font: no GL needed, the atlas is a picture in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/render/font.h"

namespace mordane
{
namespace
{

TEST(Utf8Test, DecodesAndReplacesBadBytes)
{
    struct Case
    {
        std::string text;
        std::vector<char32_t> expected;
    };
    // Each bad byte gives one U+FFFD and decoding goes on at the next byte, so a good letter after
    // a broken sequence survives. In the last case the literal is split in two because the A would
    // otherwise be read as one more hex digit of the escape.
    const Case cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},  // été
        {"\xE2\x82\xAC", {0x20AC}},                 // euro sign
        {"\xF0\x9F\x98\x80", {0x1F600}},            // four bytes
        {"\xC3", {0xFFFD}},                         // cut short
        {"\x80x", {0xFFFD, U'x'}},                  // stray continuation
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},             // overlong slash
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a surrogate
        {"\xE2\x82"
         "A",
         {0xFFFD, 0xFFFD, U'A'}}, // continuation missing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::vector<char32_t> got;
        std::size_t i = 0;
        while (i < c.text.size())
        {
            // DecodeUtf8 moves i past what it has read. It must advance by at least one byte even
            // on bad input, or this loop would not end.
            got.push_back(DecodeUtf8(c.text, i));
        }
        EXPECT_EQ(got, c.expected);
    }
}

// Opens the font cache and takes the regular face at size 24 for the tests. A failed ASSERT in
// SetUp keeps the test body from running, so the tests may use font without checking it.
class FontTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(fonts.Init(error)) << error;
        font = fonts.Get(24, false);
        ASSERT_NE(font, nullptr);
    }

    // Rows of glyph tops: one entry a line.
    static std::vector<float> LineTops(const std::vector<GlyphQuad>& quads, float lineHeight)
    {
        std::vector<float> tops;
        for (const GlyphQuad& q : quads)
        {
            const float line = std::floor(q.y0 / lineHeight);
            if (std::find(tops.begin(), tops.end(), line) == tops.end())
            {
                tops.push_back(line);
            }
        }
        return tops;
    }

    // The cache hands out the font pointers and drops sizes that go unused, so a pointer is good
    // only while its size is kept.
    FontCache fonts;
    Font* font = nullptr;
};

TEST_F(FontTest, SizesAreCachedAndBoldIsWider)
{
    // The same pointer for the same size and weight shows that the font was found again, not
    // opened a second time.
    EXPECT_EQ(fonts.Get(24, false), font);
    Font* bold = fonts.Get(24, true);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, font);
    EXPECT_GT(bold->Measure("MISSION COMPLETE").x, font->Measure("MISSION COMPLETE").x);
    Font* big = fonts.Get(48, false);
    ASSERT_NE(big, nullptr);
    // Twice the size need not be twice the width to the pixel, so 15 percent of the small width is
    // allowed either way.
    EXPECT_NEAR(big->Measure("Play").x, font->Measure("Play").x * 2.0f, font->Measure("Play").x * 0.15f);
}

TEST_F(FontTest, SizesNotDrawnWithForAWhileAreDropped)
{
    fonts.Get(40, true);
    const std::size_t both = fonts.size();
    // Asking for size 24 before each EndFrame keeps it in use, while the bold 40 is never asked
    // for again and passes the idle limit. One frame more than the limit makes sure it is over.
    for (std::uint64_t frame = 0; frame < kIdleFramesBeforeRelease + 1; ++frame)
    {
        EXPECT_EQ(fonts.Get(24, false), font); // the HUD's size, drawn every frame
        fonts.EndFrame();
    }
    EXPECT_EQ(fonts.size(), both - 1);
    EXPECT_EQ(fonts.Get(24, false), font);
    Font* again = fonts.Get(40, true); // opened afresh when a menu needs it again
    ASSERT_NE(again, nullptr);
    EXPECT_GT(again->Measure("PLAY").x, 0.0f);
}

TEST_F(FontTest, WrapsAtSpacesInsideTheWidth)
{
    const std::string text = "Rescue the hostages before the timer runs out";
    std::vector<GlyphQuad> quads;
    TextLayoutOptions options;
    options.width = 160.0f;
    options.height = 400.0f;
    const Vector2 size = font->Layout(text, options, quads);
    EXPECT_LE(size.x, 160.0f);
    // More than two and a half lines of height means the text was broken into at least three.
    EXPECT_GT(size.y, static_cast<float>(font->lineHeight()) * 2.5f);
    for (const GlyphQuad& q : quads)
    {
        // A glyph's picture may reach slightly past the space the letter takes in the line, so the
        // quads get 2 pixels of play on either side while the measured width gets none.
        EXPECT_GE(q.x0, -2.0f);
        EXPECT_LE(q.x1, 162.0f);
    }
    // Not wrapped, the same text is one line wider than the rect.
    quads.clear();
    options.wrap = false;
    const Vector2 oneLine = font->Layout(text, options, quads);
    EXPECT_GT(oneLine.x, 160.0f);
    EXPECT_LT(oneLine.y, static_cast<float>(font->lineHeight()) * 1.5f);
    // Every letter but the spaces became a quad.
    EXPECT_EQ(quads.size(),
              text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')));
}

TEST_F(FontTest, BreaksAWordLongerThanTheLineAndKeepsNewlines)
{
    std::vector<GlyphQuad> quads;
    TextLayoutOptions options;
    options.width = 60.0f;
    const Vector2 size = font->Layout("WWWWWWWWWW", options, quads);
    EXPECT_LE(size.x, 60.0f);
    EXPECT_EQ(quads.size(), 10u);
    // Ten letters with no space to break at must still be spread over three lines or more, with
    // none lost.
    EXPECT_GE(LineTops(quads, static_cast<float>(font->lineHeight())).size(), 3u);

    quads.clear();
    options.width = 1000.0f;
    font->Layout("Wave 3\nEnemies 12\n\nReady", options, quads);
    // Three lines with letters; the empty one still takes its place.
    const float line = static_cast<float>(font->lineHeight());
    const auto lastTop = std::max_element(quads.begin(), quads.end(),
                                          [](const GlyphQuad& a, const GlyphQuad& b) { return a.y0 < b.y0; });
    // Ready is the fourth line, so its tops lie between 3 and 4 line heights. Were the empty line
    // skipped, they would fall between 2 and 3.
    EXPECT_GE(lastTop->y0, line * 3.0f);
    EXPECT_LT(lastTop->y0, line * 4.0f);
}

TEST_F(FontTest, AnchorsPlaceTheBlockInItsRect)
{
    struct Case
    {
        Text::Alignment anchor;
        float expectLeft; // fraction of the free width left of the text
        float expectTop;  // fraction of the free height above it
    };
    const Case cases[] = {
        {Text::Alignment::UpperLeft, 0.0f, 0.0f},    {Text::Alignment::UpperRight, 1.0f, 0.0f},
        {Text::Alignment::MiddleCenter, 0.5f, 0.5f}, {Text::Alignment::LowerCenter, 0.5f, 1.0f},
        {Text::Alignment::MiddleLeft, 0.0f, 0.5f},   {Text::Alignment::LowerRight, 1.0f, 1.0f},
    };
    const Vector2 block = font->Measure("Score 1200");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        std::vector<GlyphQuad> quads;
        TextLayoutOptions options;
        options.width = 400.0f;
        options.height = 200.0f;
        options.anchor = c.anchor;
        font->Layout("Score 1200", options, quads);
        ASSERT_FALSE(quads.empty());
        float left = 1e9f;
        float right = -1e9f;
        float top = 1e9f;
        for (const GlyphQuad& q : quads)
        {
            left = std::min(left, q.x0);
            right = std::max(right, q.x1);
            top = std::min(top, q.y0);
        }
        // The free space is what the block leaves of the 400 by 200 rect. A block 100 wide would
        // leave 300, so a centred one starts at 150 and a right-aligned one at 300.
        const float freeWidth = 400.0f - block.x;
        const float freeHeight = 200.0f - block.y;
        EXPECT_NEAR(left, freeWidth * c.expectLeft, 4.0f);
        // The glyph tops sit a little below the block's top (the ascent has room for accents).
        EXPECT_NEAR(top, freeHeight * c.expectTop + 6.0f, 7.0f);
        EXPECT_LE(right, 400.0f + 2.0f);
    }
}

TEST_F(FontTest, GlyphsLandInTheAtlasOnce)
{
    std::vector<GlyphQuad> quads;
    font->Layout("Héllo €", {}, quads);
    // Seven characters less the space give six quads; the accented letter and the euro sign take
    // several bytes each but one quad.
    ASSERT_EQ(quads.size(), 6u);
    const RgbaImage& atlas = font->atlas();
    // Each quad's picture in the atlas has some coverage.
    for (const GlyphQuad& q : quads)
    {
        int covered = 0;
        // The u coordinates are fractions of the atlas width, while v is already in pixel rows. A
        // v in rows stays right when the atlas grows in height.
        const int x0 = static_cast<int>(q.u0 * atlas.width);
        const int x1 = static_cast<int>(q.u1 * atlas.width);
        for (int y = static_cast<int>(q.v0); y < static_cast<int>(q.v1); ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                // Channel 3 is alpha, which holds the glyph's coverage.
                covered += atlas.At(x, y)[3] > 100 ? 1 : 0;
            }
        }
        EXPECT_GT(covered, 3);
    }
    // The two l's share one picture.
    EXPECT_EQ(quads[2].u0, quads[3].u0);
    EXPECT_EQ(quads[2].v0, quads[3].v0);
}

TEST_F(FontTest, ManyBigGlyphsGrowTheAtlasWithoutMovingOldOnes)
{
    Font* big = fonts.Get(120, true);
    ASSERT_NE(big, nullptr);
    std::vector<GlyphQuad> first;
    big->Layout("A", {}, first);
    ASSERT_EQ(first.size(), 1u);
    const int heightBefore = big->atlas().height;
    std::vector<GlyphQuad> quads;
    // These 61 large glyphs are more than the atlas has room for at its first height, so it must
    // grow.
    big->Layout("BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", {}, quads);
    EXPECT_GT(big->atlas().height, heightBefore);
    std::vector<GlyphQuad> again;
    big->Layout("A", {}, again);
    // Quads laid out before the growth must still point at the same picture, so the coordinates of
    // A may not change.
    EXPECT_EQ(again[0].u0, first[0].u0);
    EXPECT_EQ(again[0].v0, first[0].v0);
}

} // namespace
} // namespace mordane
