/*
 * Drives the save-failure box through a callback that returns a string the test owns: text makes
 * the box show that text as its reason, an empty string makes it go. The reason is read back from
 * the scene itself, by tag and child name.
 */
#include "app/save_warning.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "tests/support/scene_test.h"

#include <gtest/gtest.h>

namespace mordane
{
namespace
{

using SaveWarningTest = test::SceneTest;

std::string ShownReason()
{
    GameObject* box = GameObject::FindWithTag(SaveWarning::kTag);
    if (box == nullptr)
    {
        return "(none)";
    }
    for (Text* text : box->GetComponentsInChildren<Text>())
    {
        if (text->gameObject().name == "Reason")
        {
            return text->text;
        }
    }
    return "(no reason)";
}

// The box shows while saving fails, follows the reason, outlives a scene load and goes once a
// write gets through.
TEST_F(SaveWarningTest, ShowsWhileProgressIsNotSavedAndAcrossScenes)
{
    std::string problem;
    // The callback captures the string by reference, so assigning to it between frames is enough
    // to start, change or end the failure.
    engine.AddSystem<SaveWarning>([&problem] { return problem; });
    SceneManager::Register(0, "Empty", [] {});
    Frames(1);
    EXPECT_EQ(ShownReason(), "(none)");

    problem = "the profile p.db cannot be written (the file is read-only)";
    Frames(1);
    EXPECT_EQ(ShownReason(), problem);
    EXPECT_TRUE(Log::RecentContains("progress is not being saved: " + problem));

    SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(ShownReason(), problem) << "a scene load took it away";

    problem = "the profile p.db could not write \"TotalCash\" (disk full)";
    Frames(1);
    EXPECT_EQ(ShownReason(), problem);
    // The new reason has to rewrite the box already on screen, since a second box would carry the
    // same tag.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag(SaveWarning::kTag).size(), 1u);

    problem.clear();
    Frames(2);
    EXPECT_EQ(ShownReason(), "(none)");
    EXPECT_TRUE(Log::RecentContains("progress is being saved again"));
}

} // namespace
} // namespace mordane
