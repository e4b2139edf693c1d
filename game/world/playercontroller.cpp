/*
 * Turns input and ladder state into one capsule move a frame. Update takes its heading from the
 * camera's yaw and lets either Climb or Walk write moveDirection, which is kept between frames
 * because its y holds the vertical speed Walk builds up in the air. After the move, Land compares
 * the new grounded state with the previous one to find take-offs and landings. Damage only lowers
 * the hit points; Update tests them and calls Die.
 */
#include "game/world/playercontroller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_names.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/arms/arms_selector.h"
#include "kits/arms/bob_animator.h"
#include "kits/arms/look_rotator.h"
#include "kits/arms/recoil_camera.h"

#include <cmath>
#include <string>
#include <utility>

namespace mordane
{
namespace
{
constexpr float kHeadroomMetres = 2.2f;    // free above the feet to crouch or to stand up
constexpr float kRunForwardSpeed = 0.5f;   // forward speed, own frame, above which running counts
constexpr float kMovingShare = 0.1f;       // of the move speed: below it the feet are still
constexpr float kLadderSnapMetres = 0.05f; // nearer the ladder's line than this, no pull
constexpr float kCameraFollowPerSecond = 4.0f;
constexpr float kAnimatorStepSeconds = 0.1f;
constexpr float kLandSoundGapSeconds = 0.8f;
constexpr float kRecoilShare = 1.0f / 3.0f; // of the damage, as the view's jolt
constexpr float kHurtPitchLow = 0.9f;
constexpr float kHurtPitchSpread = 0.1f;

// Makes `clip` the loop of `source`, playing: a new clip starts at once, the same one carries on.
void PlayLoop(AudioSource& source, const ClipPtr& clip)
{
    if (source.clip != clip)
    {
        source.clip = clip;
        source.loop = true;
        source.Play();
    }
    else if (!source.isPlaying())
    {
        source.loop = true;
        source.Play();
    }
}
} // namespace

void playercontroller::Awake()
{
    // The reference takes only the camera's yaw, so looking up or down does not tilt the walking
    // direction. It is an object of its own, which OnDestroy has to remove.
    GameObject* ref = GameObject::Create(name() + " Reference");
    reference = &ref->transform();
    if (Transform* w = weaponroot.Get())
    {
        weaponanimator = w->gameObject().GetComponent<BobAnimator>();
    }
    if (Transform* h = head.Get())
    {
        headanimator = h->gameObject().GetComponent<BobAnimator>();
    }
    controller = GetComponent<CharacterController>();
    rotatescript = GetComponent<LookRotator>();
    inventory = GetComponent<ArmsSelector>();
}

void playercontroller::Start()
{
    speed = normalspeed;
    // No flash on arrival, whatever the picture was authored with.
    if (Image* flash = painflashtexture.Get())
    {
        flash->color.a = 0.0f;
    }
    cameranextposition = camerahighposition;
    // Seeds the comparison in Land, so a player who starts on the floor is not taken to have just
    // landed.
    prevGrounded = Capsule() != nullptr && Capsule()->isGrounded();
}

void playercontroller::OnDestroy()
{
    if (Transform* ref = reference.Get())
    {
        Destroy(&ref->gameObject());
    }
}

CharacterController* playercontroller::Capsule() const
{
    return controller.Get();
}

void playercontroller::Update()
{
    const float dt = Time::deltaTime;
    CharacterController* cc = Capsule();
    if (dt <= 0.0f || cc == nullptr)
    {
        // Paused: nothing moves, and the feet fall silent until play goes on.
        if (AudioSource* loop = myAudioSource.Get(); loop != nullptr && dt <= 0.0f)
        {
            loop->Pause();
        }
        return;
    }

    // The camera's heading steers; the capsule's motion in the player's own frame.
    Transform* ref = reference.Get();
    const float yaw = mycamera ? mycamera->eulerAngles().y : transform().eulerAngles().y;
    if (ref != nullptr)
    {
        ref->SetRotation(Euler(0.0f, yaw, 0.0f));
        forward = ref->forward();
    }
    else
    {
        forward = Euler(0.0f, yaw, 0.0f) * vec3::forward;
    }
    // The heading turned a quarter about Y: a forward of (0, 0, 1) gives a right of (1, 0, 0).
    right = Vector3(forward.z, 0.0f, -forward.x);
    const float h = Input::GetAxisRaw(input_names::kHorizontal);
    const float v = Input::GetAxisRaw(input_names::kVertical);
    localvelocity = transform().InverseTransformDirection(cc->velocity());

    // Climbing needs the feet off the floor, so at a ladder's foot the player walks until he jumps
    // or steps off. canclimb is refreshed by Walk on grounded frames and keeps that value in the
    // air, so a jump begun from a crouch cannot catch the ladder.
    climbing_ = climbladder && !cc->isGrounded() && canclimb;
    if (climbing_)
    {
        Climb(v);
    }
    else
    {
        Walk(*cc, h, v);
    }

    if (hitpoints <= 0.0f)
    {
        Die();
    }
    PlaceCamera(dt);
    for (const Handle<BobAnimator>& a : {weaponanimator, headanimator})
    {
        if (BobAnimator* animator = a.Get())
        {
            animator->SetBool(BobAnimator::kGrounded, cc->isGrounded());
            animator->SetFloat(BobAnimator::kSpeed, glm::length(localvelocity), dampTime,
                               kAnimatorStepSeconds);
        }
    }

    // Land gets the grounded state after this move, while Walk and the animators worked with the
    // one before it.
    cc->Move(moveDirection * dt);
    Land(cc->isGrounded());

    if (hitpoints < maxhitpoints)
    {
        hitpoints += regen * dt;
    }
    ShowHealth(dt);
}

void playercontroller::Climb(float v)
{
    if (ArmsSelector* arms = inventory.Get())
    {
        arms->hideweapons = true;
    }
    crouching = false;
    // Time on the ladder is not falling: a drop from it is timed from where he left it.
    airTime = 0.0f;
    if (AudioSource* loop = myAudioSource.Get())
    {
        if (speed > 0.0f && glm::length(localvelocity) / speed >= kMovingShare)
        {
            PlayLoop(*loop, climbloop);
        }
        else
        {
            loop->Stop();
        }
    }
    const Vector3 toLine = ladderposition - transform().position();
    // The pull has length one at any distance, so it is cut off within 5 cm of the line, where a
    // full step could carry him past it and back.
    addVector = glm::length(toLine) > kLadderSnapMetres ? Normalized(toLine) : vec3::zero;
    if (LookRotator* look = rotatescript.Get())
    {
        look->climbing = true;
        look->ladderforward = ladderforward;
    }
    // The pull is added after normalising, so climbing while off the line is faster than
    // climbspeed: straight up plus a level pull has length 1.41, or 2.8 units a second at a
    // climbspeed of 2.
    targetDirection = Normalized(v * climbdirection) + addVector;
    moveDirection = targetDirection * climbspeed;
}

void playercontroller::Walk(CharacterController& cc, float h, float v)
{
    if (ArmsSelector* arms = inventory.Get())
    {
        arms->hideweapons = false;
    }
    if (LookRotator* look = rotatescript.Get())
    {
        look->climbing = false;
    }
    targetDirection = targetVelocity = Normalized(h * right + v * forward);

    if (cc.isGrounded())
    {
        airTime = 0.0f;
        if (Input::GetButtonDown(input_names::kCrouch))
        {
            crouchcheck();
        }
        const float height = crouching ? crouchHeight : normalHeight;
        cc.SetHeight(height);
        // The centre sits at half the height to keep the capsule's base in place: 1.0 for a height
        // of 2.0, 0.5 for a crouch of 1.0.
        cc.SetCenter(Vector3(0.0f, height * 0.5f, 0.0f));
        canrun = canrun2 = canclimb = !crouching;
        cameranextposition = crouching ? cameralowposition : camerahighposition;
        if (Input::GetButton(input_names::kJump) && nextjump < Time::time)
        {
            Jump();
        }
        else
        {
            SetAnimatorBool(BobAnimator::kJump, false);
            // Standing, the capsule keeps to the floor by itself: a speed kept from the last fall
            // would throw the player off the next edge as fast as he landed.
            moveDirection.y = 0.0f;
        }
        // Comes before speed is worked out below, so the loop is chosen by the previous frame's
        // speed.
        MovementSound();
    }
    else
    {
        airTime += Time::deltaTime;
        moveDirection.y -= gravity * Time::deltaTime;
        // Pushed ahead on each airborne frame, so the wait runs from the end of the flight, not
        // from take-off: with an interval of 1.5, a last airborne frame at 10.0 s allows the next
        // jump after 11.5 s.
        nextjump = Time::time + jumpinterval;
        if (AudioSource* loop = myAudioSource.Get())
        {
            loop->Pause();
        }
    }

    // localvelocity is in the player's own frame, so strafing or backing up does not count as
    // running.
    running =
        Input::GetButton(input_names::kFire2) && canrun && canrun2 && localvelocity.z > kRunForwardSpeed;
    speed = running ? runspeed : (crouching ? crouchspeed : normalspeed);

    if (respondstoInput)
    {
        targetVelocity *= speed;
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    }
    else
    {
        moveDirection.x = 0.0f;
        moveDirection.z = 0.0f;
    }
}

void playercontroller::Jump()
{
    moveDirection.y = jumpHeight;
    nextjump = Time::time + jumpinterval;
    if (AudioSource* loop = myAudioSource.Get())
    {
        loop->PlayOneShot(jumpclip);
    }
    SetAnimatorBool(BobAnimator::kJump, true);
    if (crouching)
    {
        crouchcheck(); // a jump from a crouch stands up first, where there is room
    }
}

void playercontroller::MovementSound()
{
    AudioSource* loop = myAudioSource.Get();
    if (loop == nullptr)
    {
        return;
    }
    // At a speed of 4, moving slower than 0.4 units a second counts as standing. The zero test
    // comes first to guard the division.
    if (speed <= 0.0f || glm::length(localvelocity) / speed < kMovingShare)
    {
        loop->Pause();
        return;
    }
    // Exact comparison works because Walk assigns speed straight from these fields. If two of them
    // are set equal, the earlier test wins.
    PlayLoop(*loop, speed == runspeed ? runloop : (speed == crouchspeed ? crouchloop : walkloop));
}

void playercontroller::SetAnimatorBool(const char* name, bool value)
{
    for (const Handle<BobAnimator>& a : {weaponanimator, headanimator})
    {
        if (BobAnimator* animator = a.Get())
        {
            animator->SetBool(name, value);
        }
    }
}

void playercontroller::Die()
{
    // Once: the player object goes at the end of the frame and this update still runs to its end.
    if (dead_)
    {
        return;
    }
    dead_ = true;
    if (Deadplayer != nullptr)
    {
        Instantiate(Deadplayer, transform().position(), transform().rotation());
    }
    Destroy(&gameObject());
}

void playercontroller::PlaceCamera(float dt)
{
    Transform* cam = mycamera.Get();
    if (cam == nullptr)
    {
        return;
    }
    const Vector3 p = cam->localPosition();
    // Each frame covers a share of the gap that is left, so the camera slows as it arrives: at 60
    // frames a second a crouch from 1.75 to 0.9 starts with a step of about 0.057.
    cameranewpositionY = Lerp(p.y, cameranextposition, dt * kCameraFollowPerSecond);
    cameranewposition = Vector3(p.x, cameranewpositionY, p.z);
    cam->SetLocalPosition(cameranewposition);
}

void playercontroller::Land(bool grounded)
{
    // Walking off an edge plays the take-off clip too, not just a jump.
    if (prevGrounded && !grounded)
    {
        if (AudioSource* voice = myAudioSource2.Get())
        {
            voice->PlayOneShot(jumpclip);
        }
    }
    else if (!prevGrounded && grounded)
    {
        if (airTime > falltreshold)
        {
            // airTime still holds the whole fall, since Walk clears it on the next grounded frame.
            // With falldamage at 100, 2.5 seconds in the air cost 500 hit points.
            Damage(airTime * falldamage * 2.0f);
        }
        AudioSource* loop = myAudioSource.Get();
        if ((loop == nullptr || !loop->isPlaying()) && Time::time > nextcheck)
        {
            if (AudioSource* voice = myAudioSource2.Get())
            {
                voice->PlayOneShot(landclip);
            }
        }
        // Set on each landing, heard or not, so landings in quick succession stay silent after the
        // first.
        nextcheck = Time::time + kLandSoundGapSeconds;
    }
    prevGrounded = grounded;
}

void playercontroller::ShowHealth(float dt)
{
    if (Text* text = healthtext.Get())
    {
        // Halves go to the even neighbour: 1005 hit points show 100.
        text->text = std::to_string(static_cast<long>(std::nearbyint(hitpoints / kHitpointsPerShownPoint)));
    }
    if (Image* flash = painflashtexture.Get())
    {
        // Eased toward the wound's redness over half a second.
        const float target = Clamp01(1.0f - hitpoints / kPainFlashFullHitpoints);
        // The cap keeps a long frame from overshooting the target. At 400 hit points the target is
        // 0.6, and a frame of 0.1 s closes a fifth of the gap.
        flash->color.a += (target - flash->color.a) * std::min(1.0f, dt / kPainFlashSeconds);
    }
}

void playercontroller::Damage(float damage)
{
    if (Transform* rc = recoilCamera.Get())
    {
        if (auto* recoil = rc->gameObject().GetComponent<RecoilCamera>())
        {
            recoil->dorecoil(damage * kRecoilShare);
        }
    }
    AudioSource* loop = myAudioSource.Get();
    AudioSource* voice = myAudioSource2.Get();
    // The sound just played moves to slot 0, so a list of one has nothing to pick from: no grunt.
    if ((loop == nullptr || !loop->isPlaying()) && hitpoints >= 0.0f && hurtsounds.size() >= 2 &&
        voice != nullptr)
    {
        const int a = Random::Range(1, static_cast<int>(hurtsounds.size()));
        voice->pitch = kHurtPitchLow + Random::value() * kHurtPitchSpread;
        voice->PlayOneShot(hurtsounds[static_cast<std::size_t>(a)]);
        std::swap(hurtsounds[static_cast<std::size_t>(a)], hurtsounds[0]);
    }
    hitpoints -= damage;
}

void playercontroller::crouchcheck()
{
    RaycastHit hit;
    // The ray reaches just past the default standing height of 2.0. The default mask leaves out
    // the player's layer, so his own capsule does not block it.
    if (!Physics::Raycast(transform().position(), vec3::up, hit, kHeadroomMetres, mask,
                          QueryTriggerInteraction::Ignore))
    {
        // Flips the flag alone; Walk resizes the capsule and sets the camera's height on a
        // grounded frame.
        crouching = !crouching;
    }
}

} // namespace mordane
