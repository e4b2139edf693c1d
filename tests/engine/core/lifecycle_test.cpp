/*
 * Pins down the order in which the engine calls components and the moments at which objects
 * appear, sleep and disappear. Tests build small object trees with Recorder components, run a
 * number of frames, and compare the recorded calls with an exact list. Calls() gathers entries
 * across the whole test, so it is cleared before the part under study. Scene loads and Destroy
 * take effect at the end of a frame, while activation and Instantiate call Awake and OnEnable
 * before they return.
 */
#include "tests/engine/core/recorder.h"
#include "tests/support/scene_test.h"

namespace mordane::test
{
namespace
{

using LifecycleTest = SceneTest;

using Strings = std::vector<std::string>;

// Builds two objects in one scene build; `b` has a child that starts inactive.
void BuildScene()
{
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>();
    GameObject* c = GameObject::Create("c", &b->transform());
    c->AddComponent<Recorder>();
    // Switched off before the build ends, so c has not woken by the time the scene is running.
    c->SetActive(false);
}

TEST_F(LifecycleTest, SceneBuildWakesEveryObjectBeforeAnyStart)
{
    SceneManager::Register(0, "Test", BuildScene);
    ASSERT_TRUE(SceneManager::LoadScene("Test"));
    Frames(1); // the switch happens at the end of this frame
    // Awake and OnEnable run as a pair for each object, then the Start calls follow. The frame
    // that switches scenes gives the new objects no Update yet.
    EXPECT_EQ(Calls(), (Strings{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Calls(), (Strings{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated)
{
    SceneManager::Register(0, "Test", BuildScene);
    SceneManager::LoadScene(0);
    Frames(1);
    Calls().clear();
    GameObject* c = nullptr;
    // This walk also reaches inactive objects, which Find does not, so it is the way to get hold
    // of c.
    engine.ForEachObject([&](GameObject& o) {
        if (o.name == "c")
        {
            c = &o;
        }
    });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "finding sees active objects only";
    c->SetActive(true);
    // No frame has run since the call, so SetActive itself woke the object.
    EXPECT_EQ(Calls(), (Strings{"c.Awake", "c.OnEnable"}));
    Calls().clear();
    Frames(1);
    // The pending Start runs ahead of the frame's updates, even those of objects that are older
    // than c.
    EXPECT_EQ(Calls(), (Strings{"c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, InstantiateDuringPlayWakesInsideAndStartsNextFrame)
{
    Resources::Register("Thing", [] {
        GameObject* root = GameObject::Create("Thing");
        // The label is set after AddComponent, yet Awake is recorded under it below: waking waits
        // until the template function has built its objects.
        root->AddComponent<Recorder>()->label = "root";
        GameObject* child = GameObject::Create("Part", &root->transform());
        child->AddComponent<Recorder>()->label = "part";
        return root;
    });
    GameObject* made = Instantiate(Resources::Load("Thing"), Vector3(1, 2, 3), IdentityRotation());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Thing(Clone)");
    EXPECT_EQ(made->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(Calls(), (Strings{"root.Awake", "root.OnEnable", "part.Awake", "part.OnEnable"}));
    Calls().clear();
    Frames(1);
    EXPECT_EQ(Calls(), (Strings{"root.Start", "part.Start", "root.Update", "part.Update"}));
}

TEST_F(LifecycleTest, UnknownTemplateIsAnErrorNamingThePath)
{
    EXPECT_EQ(Resources::Load("Menus/Nowhere"), nullptr);
    EXPECT_TRUE(Log::RecentContains("Menus/Nowhere"));
    // Load returns null for an unknown path, so passing its result straight on yields null as
    // well.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Atlantis"));
    EXPECT_TRUE(Log::RecentContains("Atlantis"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameWithChildren)
{
    GameObject* parent = GameObject::Create("parent");
    parent->tag = "Flesh";
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Recorder>();
    // Handles are used because the raw pointers dangle after the destroy; a handle reads as empty
    // instead.
    Handle<GameObject> hp(parent);
    Handle<GameObject> hc(child);
    Handle<Recorder> hr(child->GetComponent<Recorder>());
    Frames(1);
    Calls().clear();

    Destroy(parent);
    EXPECT_TRUE(hp) << "the rest of the frame still sees the object";
    EXPECT_EQ(GameObject::FindWithTag("Flesh"), parent);
    Frames(1);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The doomed objects still get their Update in this frame. Then the whole tree is disabled
    // before any part of it is destroyed, parent before child in both rounds.
    EXPECT_EQ(Calls(), (Strings{"parent.Update", "child.Update", "parent.OnDisable", "child.OnDisable",
                                "parent.OnDestroy", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime)
{
    GameObject* o = GameObject::Create("shrapnel");
    Handle<GameObject> h(o);
    Destroy(o, 0.5f);
    Time::timeScale = 0.0f;
    // Two seconds of frames, four times the delay, which add no game time at scale 0.
    Seconds(2.0f);
    EXPECT_TRUE(h) << "a delay in game time stands still at time scale 0";
    Time::timeScale = 1.0f;
    Seconds(0.49f);
    EXPECT_TRUE(h);
    // Brings game time to 0.49 + 0.02 = 0.51 s, just past the delay of 0.5 s.
    Seconds(0.02f);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, HandleToAReusedSlotReadsEmpty)
{
    GameObject* first = GameObject::Create("first");
    Handle<GameObject> stale(first);
    // Frees the slot at once, without waiting for the end of a frame, so the next Create can take
    // it.
    DestroyImmediate(first);
    // The freed slot goes to the next object; the old handle must not see it.
    GameObject* second = GameObject::Create("second");
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    // A fresh handle does reach the new object, so a handle must carry more than the slot to tell
    // the two apart.
    EXPECT_EQ(Handle<GameObject>(second).Get(), second);
}

TEST_F(LifecycleTest, DeactivationPassesDownAndReactivationComesBack)
{
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>();
    GameObject* kid = GameObject::Create("kid", &root->transform());
    kid->AddComponent<Recorder>();
    Frames(1);
    Calls().clear();
    root->SetActive(false);
    EXPECT_FALSE(kid->activeInHierarchy());
    // The child's own switch stays on; it is inactive only through its parent, which is why it
    // comes back with the root below.
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_EQ(Calls(), (Strings{"root.OnDisable", "kid.OnDisable"}));
    Calls().clear();
    Frames(1);
    EXPECT_TRUE(Calls().empty()) << "inactive objects get no Update";
    root->SetActive(true);
    // Waking again brings neither a second Awake nor a second Start.
    EXPECT_EQ(Calls(), (Strings{"root.OnEnable", "kid.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartWaitsForEnable)
{
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Drops what adding and disabling the component recorded. Awake has already run by now, so it
    // is missing from the list at the end.
    Calls().clear();
    Frames(2);
    EXPECT_TRUE(Calls().empty());
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Calls(), (Strings{"o.OnEnable", "o.Start", "o.Update"}));
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsObjectAcrossSceneLoads)
{
    int builds = 0;
    SceneManager::Register(0, "MainMenu", [&] {
        ++builds;
        GameObject::Create("menu thing");
    });
    SceneManager::Register(1, "Chapters", [&] { GameObject::Create("level thing"); });
    GameObject* service = GameObject::Create("service");
    GameObject* serviceChild = GameObject::Create("service part", &service->transform());
    DontDestroyOnLoad(serviceChild); // keeps its whole root
    // Watches the root although the child was the one passed in, to show that the whole tree is
    // kept.
    Handle<GameObject> hs(service);
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_TRUE(hs);
    EXPECT_NE(GameObject::Find("level thing"), nullptr);
    EXPECT_EQ(GameObject::Find("menu thing"), nullptr);
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    // Going back to MainMenu runs its build function again; the first copy went away when Chapters
    // was loaded.
    EXPECT_EQ(builds, 2) << "a load rebuilds the scene";
    EXPECT_NE(GameObject::Find("service part"), nullptr);
}

// Counts the tagged objects twice, in Awake and in Start, to show what each of them can see.
struct Spawner : Component
{
    void Awake() override
    {
        // Finds the tagged objects built in the same build: they exist, but may not have woken.
        seen = static_cast<int>(GameObject::FindGameObjectsWithTag("Flesh").size());
    }
    void Start() override { counted = static_cast<int>(GameObject::FindGameObjectsWithTag("Flesh").size()); }
    // -1 means the method has not run, which a real count of 0 could not tell.
    int seen = -1;
    int counted = -1;
};

TEST_F(LifecycleTest, StartSeesObjectsMadeByOtherComponentsActivation)
{
    struct Builder : Component
    {
        void OnEnable() override
        {
            // These objects are created while the scene is still waking its own, after the build
            // function has returned.
            for (int i = 0; i < 3; ++i)
            {
                GameObject::Create("enemy")->tag = "Flesh";
            }
        }
    };
    Spawner* spawner = nullptr;
    SceneManager::Register(1, "Chapters", [&] {
        // The order matters: the counter is created first and so wakes before Builder makes the
        // enemies. Its Awake counts 0, and its Start, which runs once the scene is awake, counts
        // 3.
        spawner = GameObject::Create("counter")->AddComponent<Spawner>();
        GameObject::Create("level")->AddComponent<Builder>();
    });
    SceneManager::LoadScene(1);
    Frames(1);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->seen, 0);
    EXPECT_EQ(spawner->counted, 3);
}

TEST_F(LifecycleTest, GetComponentInChildrenSkipsInactiveUnlessAsked)
{
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", &root->transform());
    auto* r = kid->AddComponent<Recorder>();
    kid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    // The search over the whole scene skips inactive objects too.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
}

} // namespace
} // namespace mordane::test
