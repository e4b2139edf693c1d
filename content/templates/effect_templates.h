#pragma once
// The effect templates the first-person kit plays: explosion, muzzle flash, bullet impact and
// smoke, each particles plus a light. Registered under the kit's effect paths
// (kits/fps/impact_effects.h), so ImpactEffects finds them by path.
namespace mordane
{

class GameObject;

// A fireball, sparks and a bright flash that fades; removes itself after a few seconds.
GameObject* BuildExplosionEffect();
// Stays on the weapon: a short cone of sparks along the barrel and a light, both off until a shot.
// `size` scales the flame against the pistol's (a shotgun's is bigger).
GameObject* BuildMuzzleFlashEffect(float size = 1.0f);
// A few sparks off the surface along its normal (the object's up) and a faint flash.
GameObject* BuildBulletImpactEffect();
// A rising, spreading grey plume for a few seconds.
GameObject* BuildSmokeEffect();

void RegisterEffectTemplates();

} // namespace mordane
