#include "app/render/quality.h"

#include <algorithm>

namespace mordane
{

namespace
{
// Tuned on software rendering (2 cores, 1280 x 720, a street of 500 boxes and 20 people):
// Medium still makes about 60 frames a second there; on a real GPU every level does.
constexpr QualitySettings kLevels[kQualityLevelCount] = {
    {"Very Low", 0.5f, 0.25f, 0, false, false, 0, 0.0f, 0},
    {"Low", 0.6f, 0.5f, 2, false, false, 0, 0.0f, 0},
    {"Medium", 0.6f, 0.75f, 4, true, false, 512, 35.0f, 0},
    {"High", 0.75f, 1.0f, 8, true, false, 1024, 50.0f, 0},
    {"Very High", 1.0f, 1.0f, 8, true, true, 1024, 60.0f, 0},
    {"Ultra", 1.0f, 1.0f, 8, true, true, 2048, 80.0f, 4},
};
} // namespace

const QualitySettings& QualityLevel(int level)
{
    return kLevels[std::clamp(level, 0, kQualityLevelCount - 1)];
}

} // namespace mordane
