/*
 * Checks that desktop settings survive a save and a load, that a faulty file is refused whole and
 * set aside, and that single settings can be changed by name. The file tests work in a temporary
 * folder of their own, writing text by hand or through SaveSettings and reading it back with
 * LoadSettings. The other tests work on a DesktopSettings in memory. Functions that take text
 * answer with an empty string on success and a message otherwise, which is why so many checks
 * compare with "".
 */
#include "app/desktop/desktop_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace mordane
{
namespace
{
namespace fs = std::filesystem;

// Gives each test its own folder, named after the process and the test, so that test programs
// running side by side do not touch each other's files.
class SettingsFileTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        folder =
            fs::temp_directory_path() / ("mordane-settings-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process number may have left. The inner
        // "mordane" folder is not made here, so the first save has to create it.
        fs::remove_all(folder);
        path = (folder / "mordane" / "settings.cfg").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const std::string& text)
    {
        fs::create_directories(fs::path(path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the test loads it.
        std::ofstream(path) << text;
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Lists what lies beside the settings file, including temporary and set-aside files. The
    // iterator throws if the folder does not exist, so call this only after a save or a Write.
    std::vector<fs::path> Files() const
    {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        {
            out.push_back(e.path());
        }
        return out;
    }

    fs::path folder;
    std::string path;
};

TEST_F(SettingsFileTest, WhatIsSavedComesBack)
{
    DesktopSettings s;
    s.sensitivity = 0.35f; // slower than one degree a unit must survive
    s.invertY = true;
    s.fieldOfView = 82.0f;
    s.vsync = false;
    s.quality = 4;
    s.windowWidth = 1600;
    s.windowHeight = 900;
    s.fullscreen = true;
    s.volume = 0.25f;
    ASSERT_EQ(s.bindings.SetFromText("Fire1", "mouse1,gamepad:righttrigger"), "");
    ASSERT_EQ(s.bindings.SetFromText("NextWeapon", "wheeldown,x"), "");
    ASSERT_EQ(s.bindings.SetFromText("Mouse X", "mousex*0.05,gamepad:rightx"), "");

    std::string error;
    ASSERT_TRUE(SaveSettings(path, s, error)) << error;
    EXPECT_EQ(Files().size(), 1u) << "no temporary file is left behind";

    const SettingsLoad loaded = LoadSettings(path);
    EXPECT_TRUE(loaded.found);
    EXPECT_EQ(loaded.problem, "");
    const DesktopSettings& r = loaded.settings;
    EXPECT_FLOAT_EQ(r.sensitivity, 0.35f);
    EXPECT_TRUE(r.invertY);
    EXPECT_FLOAT_EQ(r.fieldOfView, 82.0f);
    EXPECT_FALSE(r.vsync);
    EXPECT_EQ(r.quality, 4);
    EXPECT_EQ(r.windowWidth, 1600);
    EXPECT_EQ(r.windowHeight, 900);
    EXPECT_TRUE(r.fullscreen);
    EXPECT_FLOAT_EQ(r.volume, 0.25f);
    // Comparing the two formatted texts covers every binding at once; the line after spells one
    // out, so a fault that spoils both texts alike is still noticed.
    EXPECT_EQ(r.bindings.Format(), s.bindings.Format());
    EXPECT_EQ(r.bindings.FormatOne("NextWeapon"), "NextWeapon=wheeldown,x");

    // A second save replaces the file whole.
    s.quality = 1;
    ASSERT_TRUE(SaveSettings(path, s, error)) << error;
    EXPECT_EQ(LoadSettings(path).settings.quality, 1);
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(SettingsFileTest, NoFileIsTheDefaultsAndAHandEditedViewIsClamped)
{
    // A missing file is an ordinary first start: found is false, but there is no problem to
    // report.
    const SettingsLoad missing = LoadSettings(path);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.problem, "");
    EXPECT_EQ(missing.settings.Format(), DesktopSettings{}.Format());

    // A view of 140 is beyond the widest allowed and is brought down to the limit without counting
    // as a fault, unlike the bad values in the next test.
    Write("# wide\nfieldOfView=140\n\n[bindings]\nJump=space,gamepad:a\n");
    const SettingsLoad wide = LoadSettings(path);
    EXPECT_EQ(wide.problem, "");
    EXPECT_FLOAT_EQ(wide.settings.fieldOfView, DesktopSettings::kMaxFieldOfView);

    // A file saved with a byte-order mark is read whole, its first line too.
    Write("\xEF\xBB\xBFquality=4\nvolume=0.5\n");
    // If the mark were taken as part of the first name, "quality" would be an unknown setting and
    // the whole file would be refused and moved away.
    const SettingsLoad marked = LoadSettings(path);
    EXPECT_EQ(marked.problem, "");
    EXPECT_EQ(marked.settings.quality, 4);
    EXPECT_TRUE(fs::exists(path)) << "set aside";
}

TEST_F(SettingsFileTest, ABadFileIsNamedKeptAsideAndTheDefaultsUsed)
{
    struct Case
    {
        const char* badLine;
        const char* expected; // part of the message
    };
    // Each entry is put into an otherwise good file. Those in two lines open the bindings section
    // first, since a faulty binding can only be shown inside it.
    const Case cases[] = {
        {"sensitivity=fast", "sensitivity: expected a number"},
        {"sensitivity=0", "sensitivity: expected a number above 0"},
        {"quality=9", "quality: expected a level from 0 to 5"},
        {"window=1280 by 720", "window: expected WxH"},
        {"invertY=yes", "invertY: expected true or false"},
        {"volume=2", "volume: expected a number from 0 to 1"},
        {"brightness=3", "unknown setting \"brightness\""},
        {"just words", "expected NAME=VALUE"},
        {"[bindings]\nJump=space,pedal", "Jump: "},
        {"[bindings]\nFire1=escape", "escape is the back key"},
        {"[bindings]\nFire 1=mouse0", "no action called \"Fire 1\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.badLine);
        fs::remove_all(folder);
        // The bad line stands between good ones, quality=3 before it and volume=0.5 after it, so
        // taking over either of them would show in the comparison with the defaults.
        const std::string text = std::string("# my settings\nquality=3\n") + c.badLine + "\nvolume=0.5\n";
        Write(text);
        const int line = std::string(c.badLine).find('\n') == std::string::npos ? 3 : 4;

        const SettingsLoad loaded = LoadSettings(path);
        EXPECT_TRUE(loaded.found);
        EXPECT_NE(loaded.problem.find(path + ":" + std::to_string(line) + ": "), std::string::npos)
            << loaded.problem;
        EXPECT_NE(loaded.problem.find(c.expected), std::string::npos) << loaded.problem;
        // Nothing of a bad file is half taken: the good lines around it are not used either.
        EXPECT_EQ(loaded.settings.Format(), DesktopSettings{}.Format());

        // The file itself is moved aside untouched, and the message says where.
        EXPECT_FALSE(fs::exists(path));
        const std::vector<fs::path> files = Files();
        ASSERT_EQ(files.size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the name begins with that prefix; what follows it may vary.
        EXPECT_EQ(files[0].filename().string().rfind("settings.cfg.bad-", 0), 0u) << files[0];
        EXPECT_EQ(Read(files[0]), text);
        EXPECT_NE(loaded.problem.find(files[0].string()), std::string::npos) << loaded.problem;
        // The bad file no longer occupies the path, so later saves may write there without
        // destroying the player's text.
        EXPECT_TRUE(loaded.writable);
    }
}

TEST_F(SettingsFileTest, SetOptionTakesOnlyWhatItUnderstands)
{
    // Two kinds of wrong value are told apart here: a negative sensitivity is refused and the
    // earlier 0.2 stays, while a view of 30 is accepted and raised to the minimum.
    DesktopSettings s;
    EXPECT_EQ(SetOption(s, "sensitivity", "0.2"), "");
    EXPECT_FLOAT_EQ(s.sensitivity, 0.2f);
    EXPECT_NE(SetOption(s, "sensitivity", "-1"), "");
    EXPECT_FLOAT_EQ(s.sensitivity, 0.2f);
    EXPECT_EQ(SetOption(s, "fieldOfView", "30"), "");
    EXPECT_FLOAT_EQ(s.fieldOfView, DesktopSettings::kMinFieldOfView);
    // The form is right but the size is refused, and the width keeps its default of 1280.
    EXPECT_NE(SetOption(s, "window", "100x100"), "");
    EXPECT_EQ(s.windowWidth, 1280);
}

// What the settings panel and the console change by name reads back as the file writes it, and a
// refused value names itself and changes nothing.
TEST_F(SettingsFileTest, ChangeSettingTakesSettingsAndActionsByName)
{
    struct Case
    {
        const char* name;
        const char* value;
        const char* readBack; // nullptr: refused
        const char* why;      // part of the refusal
    };
    // An accepted value need not read back as given: 130 comes back as 100. An empty text for an
    // action is valid and reads back empty, which is different from the missing value given for an
    // unknown name.
    const Case cases[] = {
        {"sensitivity", "2.3", "2.3", ""},
        {"invertY", "true", "true", ""},
        {"fieldOfView", "90", "90", ""},
        {"fieldOfView", "130", "100", ""}, // the widest sane view, as in the file
        {"fullscreen", "true", "true", ""},
        {"window", "1600x900", "1600x900", ""},
        {"quality", "0", "0", ""},
        {"Jump", "j,gamepad:a", "j,gamepad:a", ""},
        {"Horizontal", "+l,-j", "+l,-j", ""},
        {"Crouch", "", "", ""}, // unbound
        {"sensitivity", "0", nullptr, "sensitivity: expected a number above 0"},
        {"window", "1600x", nullptr, "window: expected WxH"},
        {"window", "100x100", nullptr, "window: expected WxH"},
        {"fullscreen", "1", nullptr, "fullscreen: expected true or false"},
        {"Jump", "escape", nullptr, "Jump: escape is the back key"},
        {"Jump", "pedal", nullptr, "Jump: unknown input \"pedal\""},
        {"Jmp", "j", nullptr, "no setting or action is called \"Jmp\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        DesktopSettings s;
        // The stand-by text lets an unknown name such as "Jmp", which has no value at all, go
        // through the same before-and-after comparison as a real setting.
        const std::string before = GetSetting(s, c.name).value_or("(none)");
        const std::string why = ChangeSetting(s, c.name, c.value);
        if (c.readBack != nullptr)
        {
            EXPECT_EQ(why, "");
            EXPECT_EQ(GetSetting(s, c.name), std::optional<std::string>(c.readBack));
            // And the file keeps it.
            DesktopSettings read;
            // Parsing goes into fresh defaults, so a changed value can only have come from the
            // formatted text.
            ASSERT_TRUE(ParseSettings(s.Format(), "settings.cfg", read).empty());
            EXPECT_EQ(GetSetting(read, c.name), GetSetting(s, c.name));
        }
        else
        {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            EXPECT_EQ(GetSetting(s, c.name).value_or("(none)"), before);
        }
    }
    EXPECT_EQ(GetSetting(DesktopSettings{}, "brightness"), std::nullopt);
}

TEST_F(SettingsFileTest, TheWindowSizesOfferedFitTheDisplay)
{
    // The list runs from the smallest size to the largest, and a size equal to the display's
    // counts as fitting. On 800x600 not even 960x540 fits, so callers must be ready for an empty
    // list.
    const std::vector<WindowSize> laptop = WindowSizesThatFit(1366, 768);
    ASSERT_FALSE(laptop.empty());
    EXPECT_EQ(laptop.front(), (WindowSize{960, 540}));
    EXPECT_EQ(laptop.back(), (WindowSize{1366, 768}));
    for (const WindowSize& size : laptop)
    {
        EXPECT_LE(size.width, 1366);
        EXPECT_LE(size.height, 768);
    }
    EXPECT_TRUE(WindowSizesThatFit(800, 600).empty());
}

} // namespace
} // namespace mordane
