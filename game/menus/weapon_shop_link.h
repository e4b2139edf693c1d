#pragma once
// The weapon shop's labels that the grenade and medikit shops write after a sale in the menus.
// The weapon shop puts its labels here when it opens; once it is gone the handles read empty and
// the shops leave them alone.
#include "engine/core/handle.h"

namespace mordane
{

class Text;

struct WeaponShopLink
{
    static inline Handle<Text> TotalCash;
    static inline Handle<Text> totalGranadesText;
    static inline Handle<Text> totalMedikitsText;

    static void Clear()
    {
        TotalCash.Reset();
        totalGranadesText.Reset();
        totalMedikitsText.Reset();
    }
};

} // namespace mordane
