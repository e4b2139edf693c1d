#include "game/menus/image_health_script.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace mordane
{

void ImageHealthScript::Start()
{
    fillBar = GetComponent<Image>();
    startingHealth = healthScriptRef;
}

void ImageHealthScript::Update()
{
    if (healthScriptRef != oldHealth)
    {
        if (Image* bar = fillBar.Get())
        {
            // A bar that started at zero has nothing to be a share of: it shows empty.
            bar->SetFillAmount(startingHealth > 0.0f ? healthScriptRef / startingHealth : 0.0f);
        }
    }
    oldHealth = healthScriptRef;
}

} // namespace mordane
