/*
 * Turns an authored layout into a list of fault messages, empty when nothing is wrong.
 * CheckLevelWinnable builds a WinnabilityCheck, whose constructor makes a walk grid from the
 * level's solids; Run() then floods that grid from the player spawner and tests the placed things
 * against it, so the flood has to come before any reach query. Faults pile up in one shared list,
 * so a single pass can report many of them. CheckEnemyProgression stands apart: it needs no grid
 * and compares enemy counts and mean skill across the whole set of missions.
 */
#include "content/level_validation.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "content/json_reader.h"
#include "content/level_geometry.h"
#include "content/walk_grid.h"

namespace mordane
{
namespace
{

// Slack either way around y = 0 for things that stand on the ground; for items it bounds only how
// far below the ground they may lie.
constexpr float kGroundToleranceMetres = 0.1f;
constexpr float kMaxItemHeightMetres = 2.0f;
constexpr float kTargetHeightMetres = 3.0f;
constexpr float kTargetReachMetres = 2.0f; // beyond its clearance: close enough to see and shoot
constexpr float kPropRadiusMetres = 0.3f;
constexpr int kChapterSize = 5;
constexpr int kAllowedEnemyDip = 1;
// Knee, waist and head: a box holding any of them holds the body.
constexpr float kBodyProbeHeights[] = {0.4f, 0.9f, 1.6f};

// One decimal is enough to find a spot in the editor.
std::string Decimal(float value, const char* format = "%.1f")
{
    // snprintf cuts text that doesn't fit and still terminates it, so a huge coordinate gives a
    // shortened number, not an overrun. `format` must take exactly one double.
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// One-shot check of a single layout: construct it, call Run() once, take the faults. It holds the
// layout by reference, so the layout must outlive it.
class WinnabilityCheck
{
  public:
    // NamedSolids() runs here while the object is still being built: it may fill solidNames_,
    // which is already constructed, but must not call Fault(), because faults_ is constructed
    // after grid_.
    WinnabilityCheck(const LevelLayout& layout, int level)
        : layout_(layout), level_(level), grid_(layout.arena, NamedSolids(layout))
    {
    }

    std::vector<std::string> Run()
    {
        // Reach isn't asked for here, since the flood that answers it starts from this very point
        // and hasn't run yet.
        StandingPoint(layout_.playerSpawner.position, "playerSpawner.position", false);
        // Every later reach test reads the flooded cells. Going on after a failed flood would bury
        // this one cause under a fault for each thing in the level.
        if (!grid_.FloodFrom(layout_.playerSpawner.position))
        {
            Fault("playerSpawner.position", "the player has no room to stand here");
            return faults_;
        }
        for (std::size_t i = 0; i < layout_.enemies.size(); ++i)
        {
            const std::string path = Indexed("enemies", i);
            StandingPoint(layout_.enemies[i].position, path + ".position", true);
            for (std::size_t n = 0; n < layout_.enemies[i].patrol.size(); ++n)
            {
                // Patrol points get the same test as the post itself, under paths such as
                // "enemies[3].patrol[0]".
                StandingPoint(layout_.enemies[i].patrol[n], Indexed(path + ".patrol", n), true);
            }
        }
        CheckHostages();
        CheckTargets();
        for (std::size_t i = 0; i < layout_.items.size(); ++i)
        {
            HandPoint(layout_.items[i].position, Indexed("items", i) + ".position");
        }
        for (std::size_t i = 0; i < layout_.pickups.size(); ++i)
        {
            HandPoint(layout_.pickups[i].position, Indexed("pickups", i) + ".position");
        }
        for (std::size_t i = 0; i < layout_.props.size(); ++i)
        {
            CheckProp(layout_.props[i].position, Indexed("props", i) + ".position");
        }
        for (std::size_t i = 0; i < layout_.enemySpawners.size(); ++i)
        {
            StandingPoint(layout_.enemySpawners[i].position, Indexed("enemySpawners", i) + ".position", true);
        }
        CheckChapterRules();
        return faults_;
    }

  private:
    // The solids, with what each came from, for messages.
    std::vector<LevelBox> NamedSolids(const LevelLayout& layout)
    {
        // solidNames_ runs parallel to the returned list: boundary first, then buildings, then
        // boxes. BoxHolding() gives an index into that list, so a change of order or a skipped
        // entry here would make messages blame the wrong solid.
        std::vector<LevelBox> solids = BoundaryBoxes(layout.arena);
        solidNames_.assign(solids.size(), "the boundary wall");
        for (std::size_t i = 0; i < layout.buildings.size(); ++i)
        {
            const auto pieces = BuildingBoxes(layout.buildings[i]);
            solids.insert(solids.end(), pieces.begin(), pieces.end());
            // resize() fills only the new slots, so each piece of a building shares its name. With
            // 4 solids already listed and 6 pieces added, entries 4 to 9 get it.
            solidNames_.resize(solids.size(), "a wall of " + Indexed("buildings", i));
        }
        for (std::size_t i = 0; i < layout.boxes.size(); ++i)
        {
            solids.push_back(layout.boxes[i]);
            solidNames_.push_back(Indexed("boxes", i));
        }
        return solids;
    }

    static std::string Indexed(const std::string& list, std::size_t i)
    {
        return list + "[" + std::to_string(i) + "]";
    }

    void Fault(const std::string& path, const std::string& text)
    {
        // The line is found only if `path` is spelled exactly as its key in sourceLines; otherwise
        // 0 is passed for the line, as happens for a list the file leaves out.
        const auto line = layout_.sourceLines.find(path);
        faults_.push_back(ContentMessage(layout_.sourceFile,
                                         line == layout_.sourceLines.end() ? 0 : line->second, path, text));
    }

    // Records the fault itself, so a caller only has to stop when this returns false.
    bool InArena(const glm::vec3& p, float margin, const std::string& path)
    {
        if (grid_.InsideArena(p, margin))
        {
            return true;
        }
        Fault(path, "(" + Decimal(p.x) + ", " + Decimal(p.z) + ") is outside the arena");
        return false;
    }

    // Someone stands here: feet on the ground, room for the capsule, and (when asked) a walk
    // from the player spawner.
    void StandingPoint(const glm::vec3& p, const std::string& path, bool mustReach)
    {
        // The tests run from coarse to fine and each failure returns, so one point yields at most
        // one fault and the later tests can count on the earlier ones.
        if (!InArena(p, kPlayerRadiusMetres, path))
        {
            return;
        }
        if (std::abs(p.y) > kGroundToleranceMetres)
        {
            Fault(path, "expected feet on the ground (y = 0), got y = " + Decimal(p.y, "%.2f"));
            return;
        }
        if (!grid_.Fits(p))
        {
            int holder = -1;
            for (float height : kBodyProbeHeights)
            {
                // Fits() has already failed; the probes only choose the wording. The lowest probe
                // that hits names the solid, and no hit at all means the body is merely too close
                // to something.
                holder = holder >= 0 ? holder : grid_.BoxHolding(p + glm::vec3(0.0f, height, 0.0f));
            }
            Fault(path,
                  holder >= 0 ? "stands inside " + solidNames_[holder] : "stands too close to a wall or box");
            return;
        }
        if (mustReach && !grid_.ReachedNear(p, WalkGrid::kCellMetres))
        {
            Fault(path, "cannot be walked to from the player spawner");
        }
    }

    // Something the player picks up: clear of the geometry and within arm's reach of a walk.
    void HandPoint(const glm::vec3& p, const std::string& path)
    {
        // No margin: an item has no body to keep clear of the edge.
        if (!InArena(p, 0.0f, path))
        {
            return;
        }
        if (p.y < -kGroundToleranceMetres || p.y > kMaxItemHeightMetres)
        {
            Fault(path, "expected a height from 0 to " + Decimal(kMaxItemHeightMetres) + " m, got " +
                            Decimal(p.y, "%.2f"));
            return;
        }
        // Probes 5 cm above the item's base, so one laid on a box is tested above the top face,
        // not on it: on a box 1 m high, an item at y = 1.0 is probed at 1.05.
        const int holder = grid_.BoxHolding(p + glm::vec3(0.0f, 0.05f, 0.0f));
        if (holder >= 0)
        {
            Fault(path, "lies inside " + solidNames_[holder]);
            return;
        }
        if (!grid_.ReachedNear(p, kItemReachMetres))
        {
            Fault(path, "cannot be reached from the player spawner");
        }
    }

    void CheckProp(const glm::vec3& p, const std::string& path)
    {
        // The height band is measured from the prop's own base, so a prop may stand on top of a
        // box without being faulted for the box beneath it. Props are not tested for being
        // reachable.
        if (InArena(p, kPropRadiusMetres, path) &&
            grid_.Clearance(p, p.y + kStepMetres, p.y + kPlayerHeightMetres) < kPropRadiusMetres)
        {
            Fault(path, "stands inside or against a wall or box");
        }
    }

    void CheckHostages()
    {
        const auto& hostages = layout_.hostages;
        // wokenBy[h] is the hostage whose trigger wakes the trigger of h, or -1 if that one is
        // awake from the start. It reverses the `next` links so that the loop test below can walk
        // backwards.
        std::vector<int> wokenBy(hostages.size(), -1);
        for (std::size_t i = 0; i < hostages.size(); ++i)
        {
            const std::string path = Indexed("hostages", i);
            const HostageSpawn& hostage = hostages[i];
            StandingPoint(hostage.position, path + ".position", true);
            const RescueTrigger& trigger = hostage.rescue;
            // A centre outside the arena skips only the height and reach tests; the destination
            // and the chain link are still checked.
            if (InArena(trigger.centre, 0.0f, path + ".rescue.centre"))
            {
                // The trigger's centre is the middle of its volume, unlike a box, whose position
                // is its base. A trigger 2.5 m high centred at y = 1.25 spans 0 to 2.5 and passes;
                // centred at 3.1 its bottom is at 1.85, above the player's head.
                const float bottom = trigger.centre.y - trigger.size.y / 2.0f;
                const float top = trigger.centre.y + trigger.size.y / 2.0f;
                if (bottom > kPlayerHeightMetres || top < 0.0f)
                {
                    Fault(path + ".rescue", "the trigger is out of the player's height (0 to 1.8 m)");
                }
                else if (!grid_.ReachedInside(trigger.centre, trigger.size))
                {
                    Fault(path + ".rescue", "the player cannot walk into the trigger");
                }
            }
            StandingPoint(trigger.destination, path + ".rescue.destination", true);
            // Any negative value means no link. Other values must be valid indices into
            // `hostages`, since they index wokenBy directly.
            if (trigger.next >= 0)
            {
                if (wokenBy[trigger.next] >= 0)
                {
                    Fault(path + ".rescue.next", "hostage " + std::to_string(trigger.next) +
                                                     " is already woken by hostage " +
                                                     std::to_string(wokenBy[trigger.next]));
                }
                // A second waker replaces the first after being reported, so the loop test follows
                // the latest link.
                wokenBy[trigger.next] = static_cast<int>(i);
            }
        }
        // A trigger woken only from within a loop of sleeping triggers never wakes.
        for (std::size_t i = 0; i < hostages.size(); ++i)
        {
            int at = static_cast<int>(i);
            std::size_t steps = 0;
            // Without a loop, a walk back through n hostages takes at most n - 1 steps, so passing
            // n proves a circle. For three hostages linked 0 to 1 to 2, the walk from 2 ends at 0
            // after 2 steps; if 2 also wakes 0, it is cut off at 4. A hostage that wakes itself is
            // caught the same way.
            while (wokenBy[at] >= 0 && steps <= hostages.size())
            {
                at = wokenBy[at];
                ++steps;
            }
            if (steps > hostages.size())
            {
                Fault(Indexed("hostages", i) + ".rescue.next",
                      "the rescue chain runs in a circle, so it never starts");
                // Each member of the circle would raise the same fault, so the first one found
                // speaks for all.
                break;
            }
        }
    }

    void CheckTargets()
    {
        for (std::size_t i = 0; i < layout_.targets.size(); ++i)
        {
            const TargetSpawn& target = layout_.targets[i];
            const std::string path = Indexed("targets", i) + ".position";
            // The clearance serves three times: as the margin to the arena's edge, as the free
            // space needed around the target, and as the base of the reach distance.
            const float clearance = TargetClearanceMetres(target.kind);
            if (!InArena(target.position, clearance, path))
            {
                continue;
            }
            if (std::abs(target.position.y) > kGroundToleranceMetres)
            {
                Fault(path, "expected the spawner on the ground (y = 0), got y = " +
                                Decimal(target.position.y, "%.2f"));
            }
            else if (grid_.Clearance(target.position, kStepMetres, kTargetHeightMetres) < clearance)
            {
                Fault(path, "a " + std::string(TargetSpawnerTag(target.kind)) + " target needs " +
                                Decimal(clearance) + " m clear all round");
            }
            else if (!grid_.ReachedNear(target.position, clearance + kTargetReachMetres))
            {
                // The player only has to get near the target, not onto it: for a truck that means
                // a reached spot within 3.5 + 2.0 = 5.5 m.
                Fault(path, "cannot be reached from the player spawner");
            }
        }
    }

    void CheckChapterRules()
    {
        // Survival has to leave before the mission rules: its level number is 0, which would index
        // the item table at -1.
        if (level_ == kSurvivalLevel)
        {
            if (layout_.enemySpawners.empty())
            {
                Fault("enemySpawners", "the survival arena needs at least one enemy spawner");
            }
            if (!layout_.hostages.empty() || !layout_.targets.empty() || !layout_.items.empty())
            {
                Fault("", "the survival arena takes no hostages, targets or objective items");
            }
            return;
        }
        const int chapter = ChapterOfMission(level_);
        if (!layout_.enemySpawners.empty())
        {
            Fault("enemySpawners", "enemy spawners belong to the survival arena only");
        }
        // The kill objective is raised only by a kill that brings the count to exactly 0.
        if (layout_.enemies.empty())
        {
            Fault("enemies", "a mission needs at least one enemy");
        }
        const bool wantsHostages = chapter == 2 || chapter == 4;
        if (wantsHostages && layout_.hostages.empty())
        {
            Fault("hostages", "chapter " + std::to_string(chapter) + " missions need at least one hostage");
        }
        // A rescue takes 102 off the enemy count, so a hostage would win a chapter 1 or 3 mission.
        if (!wantsHostages && !layout_.hostages.empty())
        {
            Fault("hostages", "chapter " + std::to_string(chapter) +
                                  " missions take no hostages (a rescue would meet the kill objective)");
        }
        if (chapter == 3 && layout_.targets.empty())
        {
            Fault("targets", "chapter 3 missions need at least one target");
        }
        if (chapter != 3 && !layout_.targets.empty())
        {
            Fault("targets", "targets count only in chapter 3");
        }
        // The count must match exactly, so surplus items are a fault as much as missing ones, and
        // a table entry of 0 allows none.
        const int wanted = Constants::kInitialPickableItems[level_ - 1];
        if (static_cast<int>(layout_.items.size()) != wanted)
        {
            Fault("items", "mission " + std::to_string(level_) + " needs " + std::to_string(wanted) +
                               " objective items, found " + std::to_string(layout_.items.size()));
        }
    }

    const LevelLayout& layout_;
    int level_;
    std::vector<std::string> solidNames_; // filled while grid_ is built, so declared before it
    WalkGrid grid_;
    std::vector<std::string> faults_;
};

} // namespace

// Also used by the target test above as the least free space around a spawner, so raising a value
// can make existing levels fail.
float TargetClearanceMetres(TargetKind kind)
{
    switch (kind)
    {
    case TargetKind::Rocket:
        return 1.5f;
    case TargetKind::Gun25mm:
        return 1.5f;
    case TargetKind::Radar:
        return 2.0f;
    case TargetKind::Truck:
        return 3.5f;
    }
    // Reached only by a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new kind isn't handled.
    return 0.0f;
}

std::vector<std::string> CheckLevelWinnable(const LevelLayout& layout, int level)
{
    // The assert vanishes in NDEBUG builds, so callers must keep to the range themselves; level -
    // 1 is used as a table index.
    assert(level == kSurvivalLevel || (level >= 1 && level <= Constants::kMissionCount));
    return WinnabilityCheck(layout, level).Run();
}

std::vector<std::string> CheckEnemyProgression(const std::vector<LevelLayout>& missions)
{
    assert(missions.size() == Constants::kMissionCount);
    std::vector<std::string> faults;
    for (int n = 2; n <= Constants::kMissionCount; ++n)
    {
        const std::size_t now = missions[n - 1].enemies.size();
        const std::size_t before = missions[n - 2].enemies.size();
        // Adding to the left side avoids subtracting unsigned counts, which would wrap below zero.
        // After a mission with 8 enemies, 7 passes and 6 is a fault.
        if (now + kAllowedEnemyDip < before)
        {
            faults.push_back(missions[n - 1].sourceFile + ": mission " + std::to_string(n) + " has " +
                             std::to_string(now) + " enemies, well below mission " + std::to_string(n - 1) +
                             "'s " + std::to_string(before));
        }
    }
    // Starting from zero lets chapter 1 go through the same comparisons; it is faulted only if it
    // has no enemies at all.
    double lastCount = 0.0;
    double lastSkill = 0.0;
    for (int chapter = 1; chapter <= Constants::kMissionCount / kChapterSize; ++chapter)
    {
        double enemies = 0.0;
        double skill = 0.0;
        // The 4 is kChapterSize - 1 and must change with it. Chapter 1 covers missions 1 to 5,
        // chapter 2 covers 6 to 10.
        for (int n = chapter * kChapterSize - 4; n <= chapter * kChapterSize; ++n)
        {
            for (const EnemySpawn& enemy : missions[n - 1].enemies)
            {
                skill += enemy.skill;
            }
            enemies += static_cast<double>(missions[n - 1].enemies.size());
        }
        // Turns the sum into a mean per enemy, so crowded missions weigh more: 3 enemies at 0.2
        // and 1 at 0.6 give 1.2 / 4 = 0.3. The guard keeps an empty chapter from dividing by zero.
        skill = enemies > 0.0 ? skill / enemies : 0.0;
        // An equal count is a fault here, while equal skill passes the test below.
        if (enemies <= lastCount)
        {
            faults.push_back("chapter " + std::to_string(chapter) + " has no more enemies than chapter " +
                             std::to_string(chapter - 1));
        }
        if (skill < lastSkill)
        {
            faults.push_back("chapter " + std::to_string(chapter) + "'s enemies (skill " +
                             Decimal(static_cast<float>(skill), "%.2f") +
                             ") are less skilled than the chapter before (" +
                             Decimal(static_cast<float>(lastSkill), "%.2f") + ")");
        }
        // Updated even after a fault, so each chapter is measured against the one just before it,
        // not against the best so far.
        lastCount = enemies;
        lastSkill = skill;
    }
    return faults;
}

} // namespace mordane
