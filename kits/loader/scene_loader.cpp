/*
 * Covers a scene switch with a screen built in code under an object that outlives scene loads.
 * LoadLevel checks the request, raises the screen and starts LoadSequence, which fills the bar
 * during the minimum wait, asks for the switch and polls the load counter until it moves. The
 * loading_ flag spans that whole stretch: it turns away a second request and keeps Awake from
 * hiding a screen already in use.
 */
#include "kits/loader/scene_loader.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/session.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace mordane
{
namespace
{
constexpr Color kBackgroundColor{0.04f, 0.05f, 0.06f, 1.0f};
constexpr Color kBarBackColor{0.18f, 0.19f, 0.21f, 1.0f};
constexpr Color kBarFillColor{0.85f, 0.62f, 0.15f, 1.0f};
constexpr Color kTextColor{0.92f, 0.92f, 0.9f, 1.0f};
constexpr Vector2 kBarSize{640.0f, 22.0f};
constexpr float kBarBottomPixels = 120.0f;
constexpr int kLoadingFontSize = 42;

// The game session's loader.
struct SharedLoader
{
    Handle<SceneLoader> loader;
};

// The session holds a handle, so once the loader is destroyed this reads empty and Instance makes
// a new one.
Handle<SceneLoader>& Shared()
{
    return Session::Get<SharedLoader>().loader;
}

// Anchors on opposite corners with a zero size delta make the rectangle match its parent at any
// resolution.
RectTransform* Stretch(GameObject* o)
{
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
    return rt;
}

// Both anchors sit on the parent's bottom centre, so the size delta is the bar's real size. With
// the pivot in the middle, a height of 22 at 120 spans 109 to 131 above the edge. The backing and
// the fill share this layout and so overlap exactly.
RectTransform* BottomBar(GameObject* o)
{
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(kBarSize);
    rt->SetAnchoredPosition({0.0f, kBarBottomPixels});
    return rt;
}
} // namespace

SceneLoader& SceneLoader::Instance()
{
    if (SceneLoader* loader = Shared().Get())
    {
        return *loader;
    }
    GameObject* holder = GameObject::Create("SceneLoader");
    DontDestroyOnLoad(holder);
    SceneLoader* loader = holder->AddComponent<SceneLoader>();
    // Stored here as well as in Awake, which may not have run yet when the loader is made inside a
    // scene build; a second call must still find this one.
    Shared() = Handle<SceneLoader>(loader);
    return *loader;
}

void SceneLoader::Awake()
{
    // The first loader to register keeps the slot; one that wakes later does not replace it.
    if (!Shared())
    {
        Shared() = Handle<SceneLoader>(this);
    }
    if (!loadingScreen)
    {
        BuildScreen();
    }
    // LoadLevel can come before Awake, and hiding the screen then would uncover a load in
    // progress.
    if (!loading_)
    {
        ShowScreen(false);
    }
}

void SceneLoader::OnDisable()
{
    // Sequences stop with the object; a hidden loader has nothing under way.
    loading_ = false;
    // A screen already marked for destruction along with its parent is left alone.
    if (GameObject* screen = loadingScreen.Get(); screen != nullptr && !screen->destroyPending())
    {
        screen->SetActive(false);
    }
}

void SceneLoader::BuildScreen()
{
    GameObject* screen = GameObject::Create("LoadingScreen", &transform());
    auto* canvas = screen->AddComponent<Canvas>();
    canvas->sortingOrder = kScreenSortingOrder;
    screen->AddComponent<RectTransform>();

    GameObject* back = GameObject::Create("Background", &screen->transform());
    Stretch(back);
    back->AddComponent<Image>()->color = kBackgroundColor;

    GameObject* label = GameObject::Create("LoadingText", &screen->transform());
    Stretch(label);
    auto* text = label->AddComponent<Text>();
    text->text = kLoadingText;
    text->fontSize = kLoadingFontSize;
    text->alignment = Text::Alignment::MiddleCenter;
    text->color = kTextColor;
    text->raycastTarget = false;

    GameObject* barBack = GameObject::Create("ProgressBack", &screen->transform());
    BottomBar(barBack);
    barBack->AddComponent<Image>()->color = kBarBackColor;

    GameObject* barFill = GameObject::Create("ProgressBar", &screen->transform());
    BottomBar(barFill);
    auto* fill = barFill->AddComponent<Image>();
    fill->color = kBarFillColor;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->SetFillAmount(0.0f);

    loadingScreen = Handle<GameObject>(screen);
    progressBar = Handle<Image>(fill);
    loadingLabel = Handle<Text>(text);
}

bool SceneLoader::LoadLevel(const std::string& sceneName)
{
    if (!SceneManager::Exists(sceneName))
    {
        Log::Error("SceneLoader: no scene named \"" + sceneName + "\" in the scene list");
        // A bad name given during a load must not hide the screen that load is using.
        if (!loading_)
        {
            ShowScreen(false);
        }
        return false;
    }
    if (loading_)
    {
        Log::Warning("SceneLoader: already loading; \"" + sceneName + "\" ignored");
        return false;
    }
    if (!loadingScreen)
    {
        // Asked before it woke (made inside a scene build).
        BuildScreen();
    }
    loading_ = true;
    SetProgress(0.0f);
    ShowScreen(true);
    StartCoroutine(LoadSequence(sceneName));
    return true;
}

// The name is taken by value because the coroutine outlives the caller's string; a reference could
// dangle after the first suspension.
Coroutine SceneLoader::LoadSequence(std::string sceneName)
{
    // Real seconds since the screen came up; the frame that showed it counts from zero.
    float shown = 0.0f;
    while (shown < minimumShowSeconds)
    {
        co_await NextFrame{};
        shown += Time::unscaledDeltaTime;
        // With a 0.5 second minimum, 0.25 seconds gives 0.9 * 0.5 = 0.45. The clamp keeps a long
        // last frame from passing kWaitShare. A minimum of zero skips the loop altogether.
        SetProgress(kWaitShare * Clamp01(shown / std::max(minimumShowSeconds, 1e-3f)));
    }
    // Read before the request, so the wait below compares against a count that cannot already
    // include this load.
    const int loadsBefore = SceneManager::LoadCount();
    if (!SceneManager::LoadScene(sceneName))
    {
        // The list changed under us; LoadScene has said which scene.
        loading_ = false;
        ShowScreen(false);
        co_return;
    }
    // The switch runs at the end of this frame; the new scene is built and started by the next.
    while (SceneManager::LoadCount() == loadsBefore)
    {
        co_await NextFrame{};
    }
    SetProgress(1.0f);
    loading_ = false;
    ShowScreen(false);
}

bool SceneLoader::screenShown() const
{
    const GameObject* screen = loadingScreen.Get();
    return screen != nullptr && screen->activeInHierarchy();
}

// Stays at 1 after a finished load until the next LoadLevel resets it, and is 0 while there is no
// bar.
float SceneLoader::progress() const
{
    const Image* bar = progressBar.Get();
    return bar != nullptr ? bar->fillAmount() : 0.0f;
}

void SceneLoader::ShowScreen(bool shown)
{
    if (GameObject* screen = loadingScreen.Get())
    {
        screen->SetActive(shown);
    }
}

void SceneLoader::SetProgress(float amount)
{
    if (Image* bar = progressBar.Get())
    {
        bar->SetFillAmount(amount);
    }
}

} // namespace mordane
