#pragma once
// The weapon shop's labels that the grenade and medikit shops write after a sale in the menus.
// The weapon shop puts its labels here when it opens; once it is gone the handles read empty and
// the shops leave them alone.
#include "engine/core/handle.h"
#include "engine/core/session.h"

namespace mordane
{

class Text;

struct WeaponShopLink
{
    Handle<Text> TotalCash;
    Handle<Text> totalGranadesText;
    Handle<Text> totalMedikitsText;

    static WeaponShopLink& Get() { return Session::Get<WeaponShopLink>(); }
};

} // namespace mordane
