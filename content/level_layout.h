#pragma once
// The authored layout of one level: the arena, its static geometry, where the player starts and
// where enemies, hostages, targets, objective items, pickups and props are put. One JSON file a
// mission (content/levels/mission_NN.json) plus the survival arena; content/levels/FORMAT.md
// describes the files. Units are metres and degrees; +Y is up, yaw 0 faces +Z and yaw 90 faces +X.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/load_result.h"
#include "game/state/constants.h"

namespace mordane
{

enum class SurfaceMaterial
{
    Concrete,
    Brick,
    Metal,
    Sand,
    Camouflage,
    Wood,
};

// A solid box standing on `position` (the centre of its base), turned by `yaw` about +Y.
struct LevelBox
{
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
    SurfaceMaterial material = SurfaceMaterial::Concrete;
    glm::vec3 tint{1.0f};
    bool hidden = false; // an invisible blocker: solid, but never drawn
};

// A turning piece of scenery (a radar bar, a fan) standing on `position` (the centre of its base):
// a box of `size` at `yaw` that turns about +Y at `turn` degrees per second of game time. It
// blocks nothing, so put it where nobody walks (a roof, a mast).
struct LevelSpinner
{
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
    float turn = 0.0f; // degrees per second; negative turns the other way
    SurfaceMaterial material = SurfaceMaterial::Metal;
    glm::vec3 tint{1.0f};
};

// Scenery that drifts through the sky or rises from a fire (clouds, smoke): a box of `size`
// whose base starts at `position` and moves `drift` metres a second of game time, turning by
// `turn` degrees a second about the world's axes. With `loop` above 0 it starts over from where
// it began after that many seconds, so smoke keeps rising from its fire. It is drawn flat (no
// surface texture) and see-through below full `opacity`; it blocks nothing.
struct LevelDrifter
{
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 drift{0.0f};
    glm::vec3 turn{0.0f};
    float loop = 0.0f;
    glm::vec3 tint{1.0f};
    float opacity = 1.0f;
};

// A helicopter that flies in from `position` at `speed` metres a second towards its landing point,
// which circles `centre` at `radius` metres, `turn` degrees a second (0: it stays put). The
// helicopter follows the point as it moves, so it ends up circling overhead.
struct LevelChopper
{
    glm::vec3 position{0.0f};
    float speed = 10.0f;
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    float turn = 0.0f;
    float yaw = 0.0f; // where the landing point starts on its circle: yaw 0 is north of centre
};

// A box-shaped volume: its centre and its full size.
struct LevelVolume
{
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
};

// A climbable edge and the approach that wakes it: the edge's climb trigger is off until someone
// enters `approach`; then the player standing in `edge` with jump held is lifted onto `top`.
struct LevelClimb
{
    LevelVolume approach;
    LevelVolume edge;
    glm::vec3 top{0.0f};
};

// Sides of a building in its own frame: north +Z, south -Z, east +X, west -X.
enum class WallSide
{
    North,
    South,
    East,
    West,
};

// A doorway cut through one wall; `offset` runs along the wall from its middle (towards +X on the
// north and south walls, towards +Z on the east and west walls).
struct Doorway
{
    WallSide side = WallSide::South;
    float offset = 0.0f;
    float width = 1.6f;
    float height = 2.4f;
};

// A room of four walls with doorways, stood on `position` (centre of its floor). It is authored
// as one record and stands for the wall, lintel and roof boxes that LevelSolids() makes of it.
struct LevelBuilding
{
    glm::vec3 position{0.0f};
    glm::vec3 size{6.0f, 3.0f, 6.0f}; // outer width (x), wall height, outer depth (z)
    float yaw = 0.0f;
    SurfaceMaterial material = SurfaceMaterial::Brick;
    glm::vec3 tint{1.0f};
    float wallThickness = 0.3f;
    bool roof = false;
    std::vector<Doorway> doors;
};

// The playable ground: a rectangle centred on the origin, closed by a boundary wall.
struct LevelArena
{
    glm::vec2 size{60.0f, 60.0f}; // x, z
    SurfaceMaterial ground = SurfaceMaterial::Sand;
    glm::vec3 groundTint{1.0f};
    float wallHeight = 4.0f;
    SurfaceMaterial wallMaterial = SurfaceMaterial::Concrete;
    glm::vec3 wallTint{1.0f};
};

struct LevelAtmosphere
{
    glm::vec3 sunTint{1.0f, 0.96f, 0.88f};
    glm::vec3 fogTint{0.75f, 0.78f, 0.82f};
    float fogDensity = 0.01f; // per metre
};

// Where the object tagged "PlayerSpawner" stands.
struct PlayerSpawn
{
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

enum class EnemyWeapon
{
    Pistol,
    Smg,
    Rifle,
    Shotgun,
    Sniper,
    Lmg,
};

struct EnemySpawn
{
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    float skill = 0.3f; // 0 hopeless .. 1 sharpshooter; the AI kit maps it to accuracy and reaction
    EnemyWeapon weapon = EnemyWeapon::Rifle;
    std::vector<glm::vec3> patrol; // walked in order and round again; empty: the enemy holds its post
    int squad = 0;                 // enemies with the same non-zero squad alert each other
};

// The volume the player stands in to set a hostage walking to `destination`.
struct RescueTrigger
{
    glm::vec3 centre{0.0f};
    glm::vec3 size{3.0f, 2.5f, 3.0f};
    glm::vec3 destination{0.0f};
    // Index in `hostages` of the hostage whose trigger this one wakes when it fires; that trigger
    // is asleep until then. -1: none.
    int next = -1;
};

// A hostage, tagged "npcMove".
struct HostageSpawn
{
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    RescueTrigger rescue;
};

enum class TargetKind
{
    Rocket,
    Gun25mm,
    Radar,
    Truck,
};

// A target spawner; the mission controller puts the target of its kind on it at level start.
struct TargetSpawn
{
    TargetKind kind = TargetKind::Truck;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

enum class ObjectiveItemKind
{
    BriefcaseSilver,
    File,
    Newspaper,
};

struct ObjectiveItemSpawn
{
    ObjectiveItemKind kind = ObjectiveItemKind::File;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

enum class PickupKind
{
    Health,
    Ammo,
};

struct PickupSpawn
{
    PickupKind kind = PickupKind::Health;
    glm::vec3 position{0.0f};
};

enum class PropKind
{
    ExplosiveBarrel,
    BreakableCrate,
};

struct PropSpawn
{
    PropKind kind = PropKind::BreakableCrate;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
};

// Survival only: a point tagged "EnemySpawner" where waves come in.
struct EnemySpawnerPoint
{
    glm::vec3 position{0.0f};
};

struct LevelLayout
{
    std::string name;
    LevelArena arena;
    LevelAtmosphere atmosphere;
    std::vector<LevelBuilding> buildings;
    std::vector<LevelBox> boxes;
    std::vector<LevelSpinner> spinners;
    std::vector<LevelBox> blockers; // hidden solids; LevelSolids() gives them last
    std::vector<LevelDrifter> drifters;
    std::vector<LevelChopper> choppers;
    std::vector<LevelClimb> climbs;
    PlayerSpawn playerSpawner;
    std::vector<EnemySpawn> enemies;
    std::vector<HostageSpawn> hostages;
    std::vector<TargetSpawn> targets;
    std::vector<ObjectiveItemSpawn> items;
    std::vector<PickupSpawn> pickups;
    std::vector<PropSpawn> props;
    std::vector<EnemySpawnerPoint> enemySpawners;

    // Where it was read from, so later checks can name the file and the line of a field path.
    std::string sourceFile;
    std::unordered_map<std::string, int> sourceLines;
};

// The words the files use; an enum's value is its index.
inline constexpr std::array<std::string_view, 6> kSurfaceMaterialNames = {"concrete", "brick",      "metal",
                                                                          "sand",     "camouflage", "wood"};
inline constexpr std::array<std::string_view, 4> kWallSideNames = {"north", "south", "east", "west"};
inline constexpr std::array<std::string_view, 6> kEnemyWeaponNames = {"pistol",  "smg",    "rifle",
                                                                      "shotgun", "sniper", "lmg"};
// Target spawner kinds are written as the spawners' scene tags.
inline constexpr std::array<std::string_view, 4> kTargetSpawnerTags = {"RocketSpawner", "25mmSpawner",
                                                                       "RadarSpawner", "TruckSpawner"};
// Objective items are written as their template names; the created object is named with "(Clone)"
// after it, which is the name the pickup hook looks for.
inline constexpr std::array<std::string_view, 3> kObjectiveItemNames = {"Birefcase Silver", "File",
                                                                        "Newspaper"};
inline constexpr std::array<std::string_view, 2> kPickupKindNames = {"health", "ammo"};
inline constexpr std::array<std::string_view, 2> kPropKindNames = {"explosiveBarrel", "breakableCrate"};

inline constexpr std::string_view kEnemySpawnerTag = "EnemySpawner";
inline constexpr std::string_view kPlayerSpawnerTag = "PlayerSpawner";

std::string_view TargetSpawnerTag(TargetKind kind);
std::string_view ObjectiveItemTemplateName(ObjectiveItemKind kind);
// The name the created item carries ("File(Clone)").
std::string ObjectiveItemObjectName(ObjectiveItemKind kind);

// "levels/mission_07.json" for mission 7 (1..20), relative to the content folder.
std::string MissionLayoutFile(int mission);
inline constexpr std::string_view kSurvivalLayoutFile = "levels/survival.json";

// Reads and checks one layout file: kinds, ranges, unknown fields, doorways that fit their walls.
// Whether the level can be won is a separate check (level_validation.h).
LoadResult<LevelLayout> LoadLevelLayout(const std::filesystem::path& path);
// The same from text in memory; `fileName` names it in messages.
LoadResult<LevelLayout> ParseLevelLayout(std::string_view text, std::string fileName);

} // namespace mordane
