#pragma once
// The numbered, named scene list and scene switching. A load takes effect at the end of the
// frame: every object not kept by DontDestroyOnLoad is destroyed, then the new scene is built
// (its objects wake in creation order) and started before its first frame.
#include <functional>
#include <string>

namespace mordane
{

class SceneManager
{
  public:
    using Builder = std::function<void()>;

    // Content registers its scenes once at start-up.
    static void Register(int index, const std::string& name, Builder build);
    static void ClearRegistry();
    static bool Exists(const std::string& name);
    static int IndexOf(const std::string& name); // -1 when unknown
    static std::string NameOf(int index);        // empty when unknown

    // False (and an error naming it) for an unknown scene.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int index);

    static const std::string& ActiveSceneName();
    static int ActiveSceneIndex();
    // Number of scene loads completed so far (lets a caller wait for "the scene changed").
    static int LoadCount();

    // Engine internals: builds scene `index` now (called at the end of the frame).
    static void BuildNow(int index);
    static void ResetActive();
};

} // namespace mordane
