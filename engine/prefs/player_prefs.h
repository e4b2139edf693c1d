#pragma once
// The profile as game code reaches it: static calls on the one store the app installed at start-up.
// Every read goes to the store and every write is committed at once; there is no cache to flush.
//
// Calling with nothing installed is a set-up fault: it asserts in debug builds. In release builds
// the calls go to an in-memory store instead (one warning), so the game plays on and saves nothing.
#include <string>
#include <string_view>

namespace mordane
{

class PrefStore;

class PlayerPrefs
{
  public:
    // The app owns the store and installs it before the first scene; it installs nullptr before
    // destroying the store.
    static void Install(PrefStore* store);
    static PrefStore* Installed();

    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);

  private:
    static PrefStore& Store();
};

} // namespace mordane
