/*
 * Checks that bad content is refused with a message that names the file and line, and the column
 * for faults in the text itself, and that good content keeps its line numbers. The document tests
 * pass strings to JsonDocument, which refuses by throwing ContentError; the level tests go through
 * LoadLevelLayout, which hands the message back in a result. The walk grid test covers the same
 * kind of extreme numbers one stage later, where coordinates turn into cells.
 */
#include "content/json_reader.h"

#include "content/level_layout.h"
#include "content/walk_grid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace mordane
{
namespace
{

// Returns the refusal message, or an empty string when the text loads. Just ContentError is
// caught, so an exception of another type escapes and fails the test.
std::string Refusal(std::string_view text)
{
    try
    {
        JsonDocument::FromText(text, "f.json");
    }
    catch (const ContentError& error)
    {
        return error.what();
    }
    return "";
}

struct TextCase
{
    const char* what;
    std::string text;
    const char* refusal; // "" when the text must load
};

// Each of these once hung the game, ended it in std::terminate or lost the file's lines.
TEST(JsonDocument, RefusesWhatThePlainParserCouldNotSurvive)
{
    const TextCase cases[] = {
        {"a number beyond a double", "{\n  \"a\": [1,\n 1e400]\n}",
         "f.json:3:6: invalid JSON: number overflow"},
        {"nesting past the limit",
         std::string(kMaxJsonNesting + 1, '[') + std::string(kMaxJsonNesting + 1, ']'),
         "f.json:1:65: nested deeper than 64 levels"},
        {"a NUL byte inside a comment", std::string("{\n// note\0 \"a\": 1\n}", 19),
         "f.json:2:8: a NUL byte; content files are plain text"},
        {"a key given twice after a byte-order mark", "\xEF\xBB\xBF{\n \"a\": 1,\n \"a\": 2}",
         "f.json:3: a: field given twice"},
        {"a key given twice in another spelling", "{\"a\": 1, \"\\u0061\": 2}",
         "f.json:1: a: field given twice"},
        {"nesting at the limit", std::string(kMaxJsonNesting, '[') + std::string(kMaxJsonNesting, ']'), ""},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string refusal = Refusal(c.text);
        if (*c.refusal == '\0')
        {
            EXPECT_EQ(refusal, "");
        }
        else
        {
            // rfind with position 0 matches at the start alone, so this is a prefix test; the
            // parser's wording after the prefix is free to differ.
            EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
        }
    }
}

TEST(JsonDocument, LinesEndAtLfCrlfOrALoneCrAsTheParserReadsThem)
{
    for (const char* end : {"\n", "\r\n", "\r"})
    {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string e = end;
        const std::string text = "{ // the first" + e + "  \"a\": 1, /* two" + e + " lines */ \"b\": [" + e +
                                 "  2, 3], // last" + e + "  \"c\": {\"d\": true}" + e + "}";
        const JsonDocument doc = JsonDocument::FromText(text, "f.json");
        EXPECT_EQ(doc.LineOf("a"), 2);
        EXPECT_EQ(doc.LineOf("b"), 3);
        EXPECT_EQ(doc.LineOf("b[0]"), 4);
        EXPECT_EQ(doc.LineOf("c.d"), 5);
        EXPECT_EQ(doc.Root().Object({"a", "b", "c"}).Required("c").Object({"d"}).Required("d").Boolean(),
                  true);
    }
}

TEST(JsonDocument, AByteOrderMarkKeepsLinesAndColumns)
{
    const JsonDocument doc = JsonDocument::FromText("\xEF\xBB\xBF{\n  \"a\": 1\n}", "f.json");
    EXPECT_EQ(doc.LineOf("a"), 2);
    // The stray 1 is the sixth character after the mark. Counting the mark's three bytes would
    // report column 9.
    EXPECT_EQ(Refusal("\xEF\xBB\xBF{\"a\" 1}").rfind("f.json:1:6: invalid JSON: syntax error", 0), 0u)
        << Refusal("\xEF\xBB\xBF{\"a\" 1}");
}

TEST(JsonDocument, ANumberPastAFloatIsRefusedNotInfinite)
{
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The document
    // therefore loads, and the refusal comes when the value is read as a number or as part of a
    // vector.
    const JsonDocument doc = JsonDocument::FromText("{\"n\": 1e39, \"v\": [0, 1e39, 0]}", "f.json");
    const JsonObject root = doc.Root().Object({"n", "v"});
    EXPECT_THROW(root.Required("n").Number(), ContentError);
    EXPECT_THROW(root.Required("v").Vec3(), ContentError);
}

// The files that crashed or hung the game, kept as they were found; each must be refused at once
// with the line an editor shows.
TEST(BadLevelFiles, EachIsRefusedWithItsLineInUnderASecond)
{
    const std::string dir = MORDANE_SOURCE_DIR "/tests/content/bad_files/";
    const struct
    {
        const char* file;
        const char* message; // what follows the path
    } cases[] = {
        {"far_enemy.json",
         ":9: enemies[0].position: expected an array of 3 numbers from -1000 to 1000, got [1e+20,0,10]"},
        {"far_player_spawner.json",
         ":4: playerSpawner.position: expected an array of 3 numbers from -1000 to 1000, got [0,0,-1e+20]"},
        {"huge_box.json",
         ":6: boxes[0].size: expected an array of 3 numbers above 0 and at most 1000, got [2,1e+20,2]"},
        {"number_overflow.json", ":9:43: invalid JSON: number overflow parsing '1e400'"},
        {"comment_lone_cr.json", ":9: boxes[0].material: expected one of \"concrete\", \"brick\", \"metal\", "
                                 "\"sand\", \"camouflage\", \"wood\", got \"marble\""},
        {"comment_nul.json", ":6:75: a NUL byte; content files are plain text"},
        {"bom_field_twice.json", ":9: enemies[0].skill: field given twice"},
        {"deep_nesting.json", ":1:65: nested deeper than 64 levels of [ ] and { }"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const auto start = std::chrono::steady_clock::now();
        const auto result = LoadLevelLayout(dir + c.file);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_FALSE(result.ok());
        // Compares the whole message, so a change of wording in the reader has to be repeated in
        // the table above.
        EXPECT_EQ(result.error(), dir + c.file + c.message);
        EXPECT_LT(seconds, 1.0);
    }
}

// A box far beyond the arena edge still blocks the cells it covers: its cell range is held in
// floating point before it becomes an index.
TEST(WalkGridFar, AHugeBoxBlocksTheWholeArena)
{
    LevelArena arena;
    arena.size = {20.0f, 20.0f};
    LevelBox slab;
    // The slab covers the start cell too, so the flood cannot begin and reaches nothing.
    slab.size = {1e10f, 2.0f, 1e10f};
    WalkGrid grid(arena, {slab});
    EXPECT_FALSE(grid.FloodFrom({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(grid.ReachedCount(), 0);

    // The opposite case: a box wholly outside must not be pulled onto the arena when its cell
    // range is limited, so the flood still starts and spreads.
    LevelBox faraway;
    faraway.position = {1e10f, 0.0f, -1e10f};
    WalkGrid open(arena, {faraway});
    EXPECT_TRUE(open.FloodFrom({0.0f, 0.0f, 0.0f}));
    EXPECT_GT(open.ReachedCount(), 0);
}

} // namespace
} // namespace mordane
