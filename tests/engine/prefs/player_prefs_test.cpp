/*
 * Checks that the static PlayerPrefs calls go to the store last passed to Install, and what they
 * do when none is installed. The first test installs an in-memory store and compares both routes
 * to the same key. The case without a store is compiled in one of two forms, because NDEBUG
 * decides whether a call falls back to memory or dies on an assertion.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

TEST(PlayerPrefs, CallsReachTheInstalledStore)
{
    auto opened = PrefStore::Open(PrefStore::kMemoryPath);
    ASSERT_TRUE(opened) << opened.error;
    PlayerPrefs::Install(opened.store.get());
    EXPECT_EQ(PlayerPrefs::Installed(), opened.store.get());

    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCash"));
    PlayerPrefs::SetInt("TotalCash", 3000);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    PlayerPrefs::SetString("PrivacyCheck", "true");
    EXPECT_EQ(opened.store->GetInt("TotalCash"), 3000);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash", 1), 3000);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("PrivacyCheck"), "true");
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "x"), "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("PrivacyCheck"));

    // Install was given a raw pointer that opened still owns, so it is cleared before the store is
    // destroyed.
    PlayerPrefs::Install(nullptr);
    EXPECT_EQ(PlayerPrefs::Installed(), nullptr);
}

#ifdef NDEBUG
TEST(PlayerPrefs, WithoutAStoreReleaseBuildsKeepValuesInMemory)
{
    test::QuietLog quiet;
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("TotalCash", 500);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCash"), 500);
    EXPECT_TRUE(Log::RecentContains("no profile installed"));
}
#else
TEST(PlayerPrefsDeathTest, WithoutAStoreDebugBuildsAssert)
{
    PlayerPrefs::Install(nullptr);
    // The statement runs in a child process, so the abort does not end the test run.
    EXPECT_DEATH(PlayerPrefs::GetInt("TotalCash"), "before the app installed the profile");
}
#endif

} // namespace
} // namespace mordane
