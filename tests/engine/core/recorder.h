#pragma once
// A component that writes its lifecycle calls down, in the order the engine made them, into a
// list kept by the game session (so each test's engine starts with an empty one).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/session.h"

#include <string>
#include <vector>

namespace mordane::test
{

struct RecordedCalls
{
    std::vector<std::string> calls;
};

inline std::vector<std::string>& Calls()
{
    return Session::Get<RecordedCalls>().calls;
}

class Recorder : public Component
{
  public:
    std::string label;
    void Awake() override { Calls().push_back(Who() + ".Awake"); }
    void OnEnable() override { Calls().push_back(Who() + ".OnEnable"); }
    void Start() override { Calls().push_back(Who() + ".Start"); }
    void Update() override { Calls().push_back(Who() + ".Update"); }
    void OnDisable() override { Calls().push_back(Who() + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(Who() + ".OnDestroy"); }

  private:
    std::string Who() const { return label.empty() ? gameObject().name : label; }
};

} // namespace mordane::test
