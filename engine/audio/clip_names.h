#pragma once
// The names of the clips the synthesiser makes, spelled once. The game's own sound list
// ("buttonclick", "mainmenu", ...) uses the first seven letter for letter.
namespace mordane::clips
{

inline constexpr const char* kButtonClick = "buttonclick";
inline constexpr const char* kBack = "back";
inline constexpr const char* kExtraButton = "extrabutton";
inline constexpr const char* kHealthUp = "healthup";
inline constexpr const char* kWaveStarted = "wavestarted";
inline constexpr const char* kWaveEnded = "waveended";
inline constexpr const char* kMainMenu = "mainmenu";

inline constexpr const char* kShotPistol = "shot_pistol";
inline constexpr const char* kShotSmg = "shot_smg";
inline constexpr const char* kShotRifle = "shot_rifle";
inline constexpr const char* kShotShotgun = "shot_shotgun";
inline constexpr const char* kShotSniper = "shot_sniper";
inline constexpr const char* kShotLmg = "shot_lmg";
inline constexpr const char* kShotLauncher = "shot_launcher";
inline constexpr const char* kReload = "reload";
inline constexpr const char* kEmpty = "empty";

// Clips with variants: the base name is the first variant, then "explosion_2", "explosion_3"
// (see AudioClips::Variant).
inline constexpr const char* kExplosion = "explosion";
inline constexpr int kExplosionVariants = 3;
inline constexpr const char* kFootstep = "footstep";
inline constexpr int kFootstepVariants = 4;
// The player's grunts: "pain", "pain_2", "pain_3".
inline constexpr const char* kPain = "pain";
inline constexpr int kPainVariants = 3;

inline constexpr const char* kGrenadeBounce = "grenade_bounce";
inline constexpr const char* kNpcPain = "npc_pain";
inline constexpr const char* kNpcDeath = "npc_death";
inline constexpr const char* kPickup = "pickup";
inline constexpr const char* kBulletImpact = "bullet_impact";
inline constexpr const char* kHostageVoice = "hostage_voice";

// The training ground's player: seamless loops under walking, running, crouching and climbing,
// and the push-off and touch-down of a jump.
inline constexpr const char* kWalkLoop = "walk_loop";
inline constexpr const char* kRunLoop = "run_loop";
inline constexpr const char* kCrouchLoop = "crouch_loop";
inline constexpr const char* kClimbLoop = "climb_loop";
inline constexpr const char* kJump = "jump";
inline constexpr const char* kLand = "land";

} // namespace mordane::clips
