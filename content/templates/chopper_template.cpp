#include "content/templates/chopper_template.h"

#include "content/templates/chopper_models.h"
#include "content/templates/template_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"

namespace mordane
{
namespace
{
// The harbour patrol is the heavy chopper of the vehicle screen, a size up so it reads from the
// ground at the height it circles.
constexpr std::size_t kPatrolKind = 1;
constexpr float kPatrolScale = 1.6f;
} // namespace

GameObject* BuildChopper()
{
    template_parts::BuildScope scope;
    GameObject* root = GameObject::Create("Chopper");
    GameObject* model = BuildChopperModel(root->transform(), kPatrolKind);
    model->transform().SetLocalScale(Vector3(kPatrolScale));
    return root;
}

void RegisterChopperTemplate() { Resources::Register(kChopperPath, BuildChopper); }

} // namespace mordane
