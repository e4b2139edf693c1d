#pragma once
// What the sky screens share of their look: the footer's BACK (left) and PLAY (right) where the
// mode menu has its own, and the dimming lock over what is not open yet.
#include "content/templates/level_menus.h"

#include "engine/ui/placement.h"

#include <functional>
#include <string>

namespace mordane::sky_parts
{

inline constexpr Color kLockColor{0.02f, 0.02f, 0.03f, 0.75f};
inline constexpr float kFooterInset = 36.0f;
inline constexpr float kFooterButtonWidth = 220.0f;
inline constexpr float kFooterButtonHeight = 72.0f;

// A footer button at the bottom left (or right, in the accent colour) of a screen.
inline Button* FooterButton(Transform& parent, const std::string& name, bool right,
                            const std::string& caption, std::function<void()> onClick)
{
    using namespace screen_parts;
    return PushButton(parent, name,
                      Placement::At(right ? Anchor::BottomRight : Anchor::BottomLeft,
                                    right ? -kFooterInset : kFooterInset, kFooterInset, kFooterButtonWidth,
                                    kFooterButtonHeight),
                      caption, right ? kAccentColor : kSecondaryButtonColor, std::move(onClick));
}

} // namespace mordane::sky_parts
