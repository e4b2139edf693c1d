/*
 * A shot sets down_ and starts two coroutines side by side: one lights the plate briefly, the
 * other lays it flat, waits and raises it. down_ is cleared once the plate is upright, so no
 * second knock-down starts during the first.
 */
#include "game/world/training_target.h"

#include "game/world/training_ground.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace mordane
{

void TrainingTarget::TakeShot(float, const Vector3&, const Vector3&)
{
    if (down_ || !isActiveAndEnabled())
    {
        return;
    }
    down_ = true;
    ++hits_;
    if (TrainingGround* ground = TrainingGround::Instance())
    {
        ground->TargetHit();
    }
    StartCoroutine(FlashSequence());
    StartCoroutine(KnockDownSequence());
}

Coroutine TrainingTarget::KnockDownSequence()
{
    for (float t = 0.0f; t < fallSeconds; t += Time::deltaTime)
    {
        Tilt(fallDegrees * Clamp01(t / fallSeconds));
        co_await NextFrame{};
    }
    // The loop can end short of the full angle, so it is set exactly here.
    Tilt(fallDegrees);
    co_await WaitForSeconds{downSeconds};
    for (float t = 0.0f; t < riseSeconds; t += Time::deltaTime)
    {
        Tilt(fallDegrees * (1.0f - Clamp01(t / riseSeconds)));
        co_await NextFrame{};
    }
    Tilt(0.0f);
    down_ = false;
}

Coroutine TrainingTarget::FlashSequence()
{
    MeshRenderer* plate = face.Get();
    if (plate == nullptr)
    {
        co_return;
    }
    // Still the plate's own look, not an earlier flash: by default the flash lasts 0.15 s and the
    // plate refuses shots for about 3.68 s.
    const Color authored = plate->color;
    const MaterialKind material = plate->material;
    plate->color = flashColor;
    plate->material = MaterialKind::Emissive;
    co_await WaitForSeconds{flashSeconds};
    if (MeshRenderer* still = face.Get())
    {
        still->color = authored;
        still->material = material;
    }
}

void TrainingTarget::Tilt(float degrees)
{
    if (Transform* h = hinge.Get())
    {
        // A positive turn about X tips the top away along the hinge's forward.
        h->SetLocalRotation(Euler(degrees, 0.0f, 0.0f));
    }
}

} // namespace mordane
