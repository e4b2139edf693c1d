#pragma once
// The shared scene loader: loads a scene by name behind a loading screen of its own (a dark
// full-screen canvas over everything, "Loading" and a progress bar). The screen stays up for at
// least minimumShowSeconds of real time while the bar fills, then the scene switches, and the
// screen goes once the new scene is built. Real time, so a paused game still loads.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

#include <string>

namespace mordane
{

class GameObject;
class Image;
class Text;

class SceneLoader : public Component
{
  public:
    static constexpr float kMinimumShowSeconds = 0.5f;
    // The share of the bar filled while the screen waits; the rest fills when the scene is built.
    static constexpr float kWaitShare = 0.9f;
    static constexpr int kScreenSortingOrder = 1000;
    static constexpr const char* kLoadingText = "Loading";

    float minimumShowSeconds = kMinimumShowSeconds;

    // Built by the loader itself in Awake.
    Handle<GameObject> loadingScreen;
    Handle<Image> progressBar;
    Handle<Text> loadingLabel;

    // The one loader, created on first use on an object kept across scene loads.
    static SceneLoader& Instance();

    void Awake() override;
    void OnDisable() override;

    // False, with an error naming the scene, when the scene list has no such scene. A request
    // while a load is under way is refused with a warning: the first one wins.
    bool LoadLevel(const std::string& sceneName);

    bool isLoading() const { return loading_; }
    bool screenShown() const;
    float progress() const;

  private:
    void BuildScreen();
    void ShowScreen(bool shown);
    void SetProgress(float amount);
    Coroutine LoadSequence(std::string sceneName);

    bool loading_ = false;
};

} // namespace mordane
