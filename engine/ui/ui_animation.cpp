/*
 * Plays tracks of position, scale and alpha on a target object. Play() rewinds the clock, records
 * the alphas of the graphics under the target and applies time zero; Update() then advances the
 * clock and applies samples until the longest track has run out. Reaching the end and being
 * disabled while playing both go through Finish(), which applies the last keys. The records in
 * faded_ outlive a run, so a replay starts from the authored alphas.
 */
#include "engine/ui/ui_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace mordane
{
namespace
{
template <class V> V Blend(const V& a, const V& b, float t)
{
    return a + (b - a) * t;
}

// The track's value at `seconds`: the first key before it, the last after it, linear between.
template <class V> V Sample(const std::vector<AnimationKey<V>>& keys, float seconds)
{
    // There must be at least one key; the callers test for an empty track first.
    if (seconds <= keys.front().time)
    {
        return keys.front().value;
    }
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        const AnimationKey<V>& to = keys[i];
        // Two keys at the same time make a step. With values 0 at 0 s, then 5 and 9 both at 1 s,
        // the blend heads for 5 just before 1 s and gives 9 from 1 s on.
        if (seconds < to.time)
        {
            const AnimationKey<V>& from = keys[i - 1];
            const float span = to.time - from.time;
            return span > 0.0f ? Blend(from.value, to.value, (seconds - from.time) / span) : to.value;
        }
    }
    return keys.back().value;
}

template <class V> float LastTime(const std::vector<AnimationKey<V>>& keys)
{
    return keys.empty() ? 0.0f : keys.back().time;
}
} // namespace

void UiAnimation::OnEnable()
{
    if (playOnEnable)
    {
        Play();
    }
}

void UiAnimation::Update()
{
    if (!playing_)
    {
        return;
    }
    GameObject* on = Target();
    if (on == nullptr)
    {
        playing_ = false;
        faded_.clear();
        return;
    }
    time_ += realTime ? Time::unscaledDeltaTime : Time::deltaTime;
    // With every track empty the length is 0, so the first Update() ends the run.
    if (time_ >= length())
    {
        Finish();
        return;
    }
    Apply(*on, static_cast<float>(time_));
}

void UiAnimation::OnDisable()
{
    if (playing_)
    {
        Finish();
    }
}

void UiAnimation::Play()
{
    time_ = 0.0;
    GameObject* on = Target();
    playing_ = on != nullptr;
    if (on == nullptr)
    {
        return;
    }
    Remember(*on);
    Apply(*on, 0.0f);
}

float UiAnimation::length() const
{
    return std::max({LastTime(positionKeys), LastTime(scaleKeys), LastTime(alphaKeys)});
}

GameObject* UiAnimation::Target() const
{
    // Tests the id, not the object: a target that was set and then destroyed gives null instead of
    // falling back to this object, which would then be animated by mistake.
    return target.id() ? target.Get() : &gameObject();
}

void UiAnimation::Remember(GameObject& on)
{
    if (alphaKeys.empty())
    {
        return;
    }
    std::erase_if(faded_, [](const Faded& f) { return f.graphic.Get() == nullptr; });
    // Hidden parts too: a sub-panel shown mid-way fades with the rest.
    for (Graphic* g : on.GetComponentsInChildren<Graphic>(true))
    {
        // A known graphic keeps its record, because its present alpha may be a faded one. After a
        // fade from 0.8 to 0, reading it again would take 0 as authored.
        const bool known =
            std::any_of(faded_.begin(), faded_.end(), [g](const Faded& f) { return f.graphic.Get() == g; });
        if (!known)
        {
            faded_.push_back({g, g->color.a, g->color.a});
        }
    }
}

void UiAnimation::Apply(GameObject& on, float seconds)
{
    Transform& t = on.transform();
    if (!positionKeys.empty())
    {
        t.SetLocalPosition(Sample(positionKeys, seconds));
    }
    if (!scaleKeys.empty())
    {
        t.SetLocalScale(Sample(scaleKeys, seconds));
    }
    if (alphaKeys.empty())
    {
        return;
    }
    const float alpha = Sample(alphaKeys, seconds);
    for (Faded& f : faded_)
    {
        Graphic* g = f.graphic.Get();
        if (g == nullptr)
        {
            continue;
        }
        // An alpha other than the one last written here came from outside and becomes the new
        // authored value. Authored 0.8 at track alpha 0.5 writes 0.4; if someone then sets 1.0,
        // the next step at 0.6 writes 0.6.
        if (g->color.a != f.written)
        {
            f.authored = g->color.a;
        }
        f.written = f.authored * alpha;
        g->color.a = f.written;
    }
}

void UiAnimation::Finish()
{
    playing_ = false;
    if (GameObject* on = Target())
    {
        Apply(*on, length());
    }
}

} // namespace mordane
