#include "game/menus/missions_panel_script.h"

namespace mordane
{

static_assert(MissionsPanelScript::missionBonusCash.front() == 400);
static_assert(MissionsPanelScript::missionBonusCash.back() == 1350);

} // namespace mordane
