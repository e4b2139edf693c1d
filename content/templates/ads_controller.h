#pragma once
// The ads controller's template "AdsController", and what the game's ads show: its own
// promotions (the other modes, the weapon shop's best guns).
namespace mordane
{

struct WeaponList;

void RegisterAdsTemplates(const WeaponList& weapons);

} // namespace mordane
