#pragma once
// One function a clip family; synth.cpp holds the table that maps names to them.
// Internal to engine/audio.
#include "engine/audio/synth_dsp.h"

namespace mordane::synth
{

Buffer ButtonClick(Noise& noise);
Buffer Back(Noise& noise);
Buffer ExtraButton(Noise& noise);
Buffer HealthUp(Noise& noise);
Buffer Pickup(Noise& noise);
Buffer WaveStarted(Noise& noise);
Buffer WaveEnded(Noise& noise);

// Seamless stereo loop: notes that ring past the end continue at the start.
Buffer MainMenuMusic(Noise& noise);

enum class ShotKind
{
    Pistol,
    Smg,
    Rifle,
    Shotgun,
    Sniper,
    Lmg,
    Launcher,
};
Buffer Shot(ShotKind kind, Noise& noise);
Buffer Reload(Noise& noise);
Buffer Empty(Noise& noise);
Buffer Explosion(int variant, Noise& noise);

Buffer GrenadeBounce(Noise& noise);
Buffer Footstep(int variant, Noise& noise);
Buffer BulletImpact(Noise& noise);

// Movement loops and the jump's two ends, for the training ground's player.
Buffer WalkLoop(Noise& noise);
Buffer RunLoop(Noise& noise);
Buffer CrouchLoop(Noise& noise);
Buffer ClimbLoop(Noise& noise);
Buffer Jump(Noise& noise);
Buffer Land(Noise& noise);

Buffer Pain(int variant, Noise& noise);
Buffer NpcPain(Noise& noise);
Buffer NpcDeath(Noise& noise);
Buffer HostageVoice(Noise& noise);

} // namespace mordane::synth
