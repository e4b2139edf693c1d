#include "content/content_path.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

// Sets or clears MORDANE_CONTENT_DIR for one test and puts back what was there.
class ContentDirOverride
{
  public:
    explicit ContentDirOverride(const char* value)
    {
        if (const char* old = std::getenv("MORDANE_CONTENT_DIR"))
        {
            old_ = old;
        }
        if (value)
        {
            setenv("MORDANE_CONTENT_DIR", value, 1);
        }
        else
        {
            unsetenv("MORDANE_CONTENT_DIR");
        }
    }
    ~ContentDirOverride()
    {
        if (old_)
        {
            setenv("MORDANE_CONTENT_DIR", old_->c_str(), 1);
        }
        else
        {
            unsetenv("MORDANE_CONTENT_DIR");
        }
    }

  private:
    std::optional<std::string> old_;
};

TEST(ContentPath, EnvironmentWins)
{
    const ContentDirOverride env("/srv/mordane/content");
    EXPECT_EQ(ContentPath("levels/mission_01.json"),
              std::filesystem::path("/srv/mordane/content/levels/mission_01.json"));
    EXPECT_EQ(ContentDir(), std::filesystem::path("/srv/mordane/content"));
}

// Run from a build tree, whose own "content" folder holds no levels, the source tree's is found.
TEST(ContentPath, FindsTheShippedFilesWithoutHelp)
{
    const ContentDirOverride env(nullptr);
    EXPECT_TRUE(std::filesystem::exists(ContentPath("levels/mission_01.json")));
    EXPECT_TRUE(std::filesystem::exists(ContentPath("store/weapons.json")));
    EXPECT_TRUE(std::filesystem::is_directory(ContentDir() / "levels"));
}

} // namespace
} // namespace mordane
