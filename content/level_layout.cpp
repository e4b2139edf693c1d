/*
 * Reads a level's JSON into a LevelLayout, checking ranges as it goes. LoadLevelLayout and
 * ParseLevelLayout both run ReadLayout, which hands each section of the root object to its own
 * reader; lists go through ReadList, and shared values such as points, sizes, yaws and tints
 * through small helpers. A value out of bounds is reported on the JSON field that holds it. Two
 * checks have to wait for more than one entry: doorways are compared once the whole building is
 * read, and rescue links once all the hostages are. The functions at the end turn kinds and
 * mission numbers into names.
 */
#include "content/level_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "content/json_reader.h"

namespace mordane
{
namespace
{

constexpr float kMaxYawDegrees = 360.0f;
constexpr float kMinArenaMetres = 10.0f;
constexpr float kMaxArenaMetres = 400.0f;
constexpr float kMinDoorWidthMetres = 1.4f;
constexpr float kMinDoorHeightMetres = 2.2f;
// Also serves as the floor of the upper limit in ReadBuilding, so that the range there can't turn
// inside out.
constexpr float kMinWallMetres = 0.05f;
constexpr float kMaxFogDensity = 1.0f;
constexpr int kMaxSquad = 1000;
// A limit in either direction, shared by spinners, each axis of a drifter's turn and a chopper's
// orbit.
constexpr float kMaxTurnDegreesPerSecond = 720.0f;
constexpr float kMaxDriftMetresPerSecond = 20.0f;
constexpr float kMaxDriftLoopSeconds = 600.0f;
// Above zero, so a drifter can't be given an opacity that makes it vanish altogether.
constexpr float kMinDrifterOpacity = 0.05f;
constexpr float kMaxChopperSpeed = 80.0f;
constexpr float kMaxOrbitMetres = 400.0f;
// The largest arena is 400 m across. A point or a size past this is a slip of the keyboard, and
// numbers that far out (1e18 and up) break the physics' broadphase outright.
constexpr float kMaxCoordinateMetres = 1000.0f;
constexpr float kMaxSizeMetres = 1000.0f;
// Mission 20 holds 20 enemies; a level of hundreds would bring the AI to a crawl.
constexpr std::size_t kMaxEnemies = 100;
constexpr std::size_t kMaxPatrolPoints = 64;
constexpr std::size_t kMaxListEntries = 1000;

// The position of the matched word in the table is cast straight to the enum, so the table must
// list its words in the order of the enumerators. Inserting an enumerator without its word at the
// same place would shift the meaning of those after it.
template <class Enum, std::size_t N>
Enum ReadEnum(const JsonField& field, const std::array<std::string_view, N>& names)
{
    return static_cast<Enum>(field.OneOf(names));
}

// Degrees, with either sign, so a turn can be written whichever way reads best. A missing yaw is
// 0.
float ReadYaw(const JsonObject& object)
{
    const auto yaw = object.Optional("yaw");
    return yaw ? yaw->Number(-kMaxYawDegrees, kMaxYawDegrees) : 0.0f;
}

// A missing tint is white, (1, 1, 1). The key is a parameter because the arena has two tints under
// different names.
glm::vec3 ReadTint(const JsonObject& object, std::string_view key)
{
    const auto tint = object.Optional(key);
    return tint ? tint->Colour() : glm::vec3(1.0f);
}

// Besides sharing the limit, this has the shape ReadList wants of a reader, which is how patrol
// points are read.
glm::vec3 ReadPoint(const JsonField& field)
{
    return field.Vec3Within(kMaxCoordinateMetres);
}

glm::vec3 ReadSize(const JsonField& field)
{
    return field.PositiveSize(kMaxSizeMetres);
}

// The count is checked on the raw elements, before any of them is read into a spawn or a box. An
// enemies list of 101 fails with "holds 101 entries; a level takes at most 100".
std::vector<JsonField> ListElements(const JsonField& field, std::size_t most)
{
    std::vector<JsonField> elements = field.Elements();
    if (elements.size() > most)
    {
        field.Fail("holds " + std::to_string(elements.size()) + " entries; a level takes at most " +
                   std::to_string(most));
    }
    return elements;
}

// A missing key and an empty list both give an empty vector, so a list that must be present needs
// its own check, as "enemies" has in ReadLayout. File order is kept, and ReadRescueChain relies on
// that to match hostages with their fields. T can't be deduced from the arguments, so callers name
// it.
template <class T, class Read>
std::vector<T> ReadList(const JsonObject& object, std::string_view key, Read read,
                        std::size_t most = kMaxListEntries)
{
    std::vector<T> list;
    if (const auto field = object.Optional(key))
    {
        for (const JsonField& element : ListElements(*field, most))
        {
            list.push_back(read(element));
        }
    }
    return list;
}

// The size and ground are required; a missing wall height or material keeps the default that
// LevelArena gives it. The second number of the size is the depth along Z.
LevelArena ReadArena(const JsonField& field)
{
    const JsonObject object =
        field.Object({"size", "ground", "groundTint", "wallHeight", "wallMaterial", "wallTint"});
    LevelArena arena;
    const JsonField size = object.Required("size");
    arena.size = size.Vec2();
    // The test asks whether the size is inside the range and negates that, so a NaN fails as well:
    // any comparison with NaN is false.
    if (!(arena.size.x >= kMinArenaMetres && arena.size.x <= kMaxArenaMetres &&
          arena.size.y >= kMinArenaMetres && arena.size.y <= kMaxArenaMetres))
    {
        size.FailExpected("an array of 2 numbers from 10 to 400");
    }
    arena.ground = ReadEnum<SurfaceMaterial>(object.Required("ground"), kSurfaceMaterialNames);
    arena.groundTint = ReadTint(object, "groundTint");
    if (const auto height = object.Optional("wallHeight"))
    {
        arena.wallHeight = height->PositiveNumber();
    }
    if (const auto material = object.Optional("wallMaterial"))
    {
        arena.wallMaterial = ReadEnum<SurfaceMaterial>(*material, kSurfaceMaterialNames);
    }
    arena.wallTint = ReadTint(object, "wallTint");
    return arena;
}

// Each key is optional by itself, so a level may set the fog's density and keep the default tints.
LevelAtmosphere ReadAtmosphere(const JsonField& field)
{
    const JsonObject object = field.Object({"sunTint", "fogTint", "fogDensity"});
    LevelAtmosphere atmosphere;
    if (const auto sun = object.Optional("sunTint"))
    {
        atmosphere.sunTint = sun->Colour();
    }
    if (const auto fog = object.Optional("fogTint"))
    {
        atmosphere.fogTint = fog->Colour();
    }
    if (const auto density = object.Optional("fogDensity"))
    {
        atmosphere.fogDensity = density->Number(0.0f, kMaxFogDensity);
    }
    return atmosphere;
}

// The position is the middle of the underside, not of the volume, to match the pieces that
// BuildingBoxes makes: a box standing on the floor has y 0 whatever its height.
LevelBox ReadBox(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "size", "yaw", "material", "tint"});
    LevelBox box;
    box.position = ReadPoint(object.Required("position"));
    box.size = ReadSize(object.Required("size"));
    box.yaw = ReadYaw(object);
    box.material = ReadEnum<SurfaceMaterial>(object.Required("material"), kSurfaceMaterialNames);
    box.tint = ReadTint(object, "tint");
    return box;
}

// The turn is required, in signed degrees per second about one axis. Unlike a box, a spinner may
// leave out its material and keep the struct's default.
LevelSpinner ReadSpinner(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "size", "yaw", "turn", "material", "tint"});
    LevelSpinner spinner;
    spinner.position = ReadPoint(object.Required("position"));
    spinner.size = ReadSize(object.Required("size"));
    spinner.yaw = ReadYaw(object);
    spinner.turn = object.Required("turn").Number(-kMaxTurnDegreesPerSecond, kMaxTurnDegreesPerSecond);
    if (const auto material = object.Optional("material"))
    {
        spinner.material = ReadEnum<SurfaceMaterial>(*material, kSurfaceMaterialNames);
    }
    spinner.tint = ReadTint(object, "tint");
    return spinner;
}

// A blocker takes no material or tint, and the hidden flag is what tells it from an ordinary box
// once LevelSolids has put both in one list.
LevelBox ReadBlocker(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "size", "yaw"});
    LevelBox box;
    box.position = object.Required("position").Vec3Within(kMaxCoordinateMetres);
    box.size = object.Required("size").PositiveSize(kMaxSizeMetres);
    box.yaw = ReadYaw(object);
    box.hidden = true;
    return box;
}

// The limit holds for each axis by itself, not for the length of the vector: with a limit of 20,
// (20, 20, 20) passes although it is about 34.6 long.
glm::vec3 ReadRates(const JsonField& field, float limit)
{
    const glm::vec3 rates = field.Vec3();
    for (int i = 0; i < 3; ++i)
    {
        if (rates[i] < -limit || rates[i] > limit)
        {
            // The bounds come from the limit so the message fits both uses, drift and turn. At 720
            // the text is 38 characters, well inside the buffer.
            char expected[64];
            std::snprintf(expected, sizeof expected, "an array of 3 numbers from %g to %g", -limit, limit);
            field.FailExpected(expected);
        }
    }
    return rates;
}

// Only the position, size and drift are required. Drift is in metres per second and turn in
// degrees per second, three axes each, and loop is a time in seconds.
LevelDrifter ReadDrifter(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "size", "drift", "turn", "loop", "tint", "opacity"});
    LevelDrifter drifter;
    drifter.position = object.Required("position").Vec3Within(kMaxCoordinateMetres);
    drifter.size = object.Required("size").PositiveSize(kMaxSizeMetres);
    drifter.drift = ReadRates(object.Required("drift"), kMaxDriftMetresPerSecond);
    if (const auto turn = object.Optional("turn"))
    {
        drifter.turn = ReadRates(*turn, kMaxTurnDegreesPerSecond);
    }
    if (const auto loop = object.Optional("loop"))
    {
        drifter.loop = loop->Number(0.0f, kMaxDriftLoopSeconds);
    }
    drifter.tint = ReadTint(object, "tint");
    if (const auto opacity = object.Optional("opacity"))
    {
        drifter.opacity = opacity->Number(kMinDrifterOpacity, 1.0f);
    }
    return drifter;
}

// The chopper's own position and the centre of its orbit are separate points, and both are
// required. Radius and turn may be left out and keep their defaults.
LevelChopper ReadChopper(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "speed", "orbit"});
    LevelChopper chopper;
    chopper.position = object.Required("position").Vec3Within(kMaxCoordinateMetres);
    chopper.speed = object.Required("speed").Number(0.0f, kMaxChopperSpeed);
    const JsonObject orbit = object.Required("orbit").Object({"centre", "radius", "turn", "yaw"});
    chopper.centre = orbit.Required("centre").Vec3Within(kMaxCoordinateMetres);
    if (const auto radius = orbit.Optional("radius"))
    {
        chopper.radius = radius->Number(0.0f, kMaxOrbitMetres);
    }
    if (const auto turn = orbit.Optional("turn"))
    {
        chopper.turn = turn->Number(-kMaxTurnDegreesPerSecond, kMaxTurnDegreesPerSecond);
    }
    // The yaw is read from the orbit object, not from the chopper beside its position.
    chopper.yaw = ReadYaw(orbit);
    return chopper;
}

LevelVolume ReadVolume(const JsonField& field)
{
    const JsonObject object = field.Object({"centre", "size"});
    return LevelVolume{object.Required("centre").Vec3Within(kMaxCoordinateMetres), object.Required("size").PositiveSize(kMaxSizeMetres)};
}

// Two volumes and a point, all required: a climb has no default for any of its parts.
LevelClimb ReadClimb(const JsonField& field)
{
    const JsonObject object = field.Object({"approach", "edge", "top"});
    LevelClimb climb;
    climb.approach = ReadVolume(object.Required("approach"));
    climb.edge = ReadVolume(object.Required("edge"));
    climb.top = object.Required("top").Vec3Within(kMaxCoordinateMetres);
    return climb;
}

// North and south walls run along X, the other two along Z. This is the full outer length, corners
// included, for all four sides, although FrameOf builds the east and west walls shorter by two
// thicknesses.
float WallLength(const LevelBuilding& building, WallSide side)
{
    return (side == WallSide::North || side == WallSide::South) ? building.size.x : building.size.z;
}

// A doorway must leave the corners standing and must not run into another doorway of its wall.
void CheckDoorways(const LevelBuilding& building, const std::vector<JsonField>& doorFields)
{
    // doorFields must run parallel to building.doors, since entry i of one is used to report a
    // fault in entry i of the other.
    for (std::size_t i = 0; i < building.doors.size(); ++i)
    {
        const Doorway& door = building.doors[i];
        const JsonObject object = doorFields[i].Object({"side", "offset", "width", "height"});
        // Half the wall less one thickness, which is exactly the end of the span that FrameOf
        // gives the east and west walls. On an 8 m wall 0.2 m thick the reach is 3.8, so a 2 m
        // door may sit at most 2.8 m from the middle.
        const float reach = WallLength(building, door.side) / 2.0f - building.wallThickness;
        if (std::abs(door.offset) + door.width / 2.0f > reach)
        {
            char text[160];
            std::snprintf(text, sizeof text, "a %.2g m doorway at offset %.3g does not fit a wall of %.3g m",
                          door.width, door.offset, WallLength(building, door.side));
            object.Required("offset").Fail(text);
        }
        // A door exactly as high as the wall is allowed; its lintel then has no height and
        // AddPiece drops it.
        if (door.height > building.size.y)
        {
            object.Required("height").FailExpected("a height no more than the walls' (" +
                                                   std::to_string(building.size.y) + ")");
        }
        // Comparing with the earlier doors only is enough to test each pair once, and the message
        // then points at the later one of the two.
        for (std::size_t j = 0; j < i; ++j)
        {
            const Doorway& other = building.doors[j];
            // Doors that merely touch are allowed: two 2 m doors at offsets 0 and 2 are 2 m apart,
            // which is not less than half their summed widths. AddPiece then skips the empty
            // stretch of wall between them.
            if (other.side == door.side &&
                std::abs(other.offset - door.offset) < (other.width + door.width) / 2.0f)
            {
                doorFields[i].Fail("overlaps doors[" + std::to_string(j) + "] on the same wall");
            }
        }
    }
}

// The order matters: the size has to be known before the wall thickness, whose limit depends on
// it, and the doors are checked last against both.
LevelBuilding ReadBuilding(const JsonField& field)
{
    const JsonObject object =
        field.Object({"position", "size", "yaw", "material", "tint", "wallThickness", "roof", "doors"});
    LevelBuilding building;
    building.position = ReadPoint(object.Required("position"));
    building.size = ReadSize(object.Required("size"));
    building.yaw = ReadYaw(object);
    building.material = ReadEnum<SurfaceMaterial>(object.Required("material"), kSurfaceMaterialNames);
    building.tint = ReadTint(object, "tint");
    if (const auto thickness = object.Optional("wallThickness"))
    {
        // At most a quarter of the shorter side, so two facing walls never take more than half of
        // the inside: an 8 by 6 m building may have walls up to 1.5 m thick. The outer max is for
        // tiny buildings: a 0.1 m side would give 0.025, below the minimum, so the upper limit is
        // raised to 0.05.
        building.wallThickness = thickness->Number(
            kMinWallMetres, std::max(kMinWallMetres, std::min(building.size.x, building.size.z) / 4));
    }
    if (const auto roof = object.Optional("roof"))
    {
        building.roof = roof->Boolean();
    }
    // Kept beside the parsed doors so that CheckDoorways can report a misfit on the door's own
    // field.
    std::vector<JsonField> doorFields;
    if (const auto doors = object.Optional("doors"))
    {
        doorFields = ListElements(*doors, kMaxListEntries);
    }
    for (const JsonField& doorField : doorFields)
    {
        const JsonObject door = doorField.Object({"side", "offset", "width", "height"});
        Doorway doorway;
        doorway.side = ReadEnum<WallSide>(door.Required("side"), kWallSideNames);
        if (const auto offset = door.Optional("offset"))
        {
            // A coarse bound only. Whether the offset suits this wall depends on the door's width
            // as well, which may not have been read yet, so CheckDoorways decides.
            doorway.offset = offset->Number(-kMaxSizeMetres, kMaxSizeMetres);
        }
        if (const auto width = door.Optional("width"))
        {
            doorway.width = width->Number(kMinDoorWidthMetres, kMaxArenaMetres);
        }
        if (const auto height = door.Optional("height"))
        {
            doorway.height = height->Number(kMinDoorHeightMetres, kMaxArenaMetres);
        }
        building.doors.push_back(doorway);
    }
    // Runs after the loop because it needs each door with its defaults filled in, and the final
    // wall thickness.
    CheckDoorways(building, doorFields);
    return building;
}

PlayerSpawn ReadPlayerSpawn(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "yaw"});
    return PlayerSpawn{ReadPoint(object.Required("position")), ReadYaw(object)};
}

// Position, skill and weapon are required. Without a patrol the list of points stays empty, and
// without a squad the struct's default number stands.
EnemySpawn ReadEnemy(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "yaw", "skill", "weapon", "patrol", "squad"});
    EnemySpawn enemy;
    enemy.position = ReadPoint(object.Required("position"));
    enemy.yaw = ReadYaw(object);
    enemy.skill = object.Required("skill").Number(0.0f, 1.0f);
    enemy.weapon = ReadEnum<EnemyWeapon>(object.Required("weapon"), kEnemyWeaponNames);
    // The points keep the order in which the file lists them.
    enemy.patrol = ReadList<glm::vec3>(object, "patrol", ReadPoint, kMaxPatrolPoints);
    if (const auto squad = object.Optional("squad"))
    {
        enemy.squad = squad->Integer(0, kMaxSquad);
    }
    return enemy;
}

HostageSpawn ReadHostage(const JsonField& field)
{
    const JsonObject object = field.Object({"position", "yaw", "rescue"});
    HostageSpawn hostage;
    hostage.position = ReadPoint(object.Required("position"));
    hostage.yaw = ReadYaw(object);
    // "next" is named among the keys here but not read: it can't be checked until the number of
    // hostages is known. Until ReadRescueChain runs, rescue.next holds its default.
    const JsonObject rescue = object.Required("rescue").Object({"centre", "size", "destination", "next"});
    hostage.rescue.centre = ReadPoint(rescue.Required("centre"));
    hostage.rescue.size = ReadSize(rescue.Required("size"));
    hostage.rescue.destination = ReadPoint(rescue.Required("destination"));
    return hostage;
}

// "next" names another hostage, so it is read once the whole list is known.
void ReadRescueChain(const JsonField& hostagesField, std::vector<HostageSpawn>& hostages)
{
    // The same list that ReadList went through, in the same order, so fields[i] is the entry that
    // hostages[i] came from.
    const std::vector<JsonField> fields = hostagesField.Elements();
    for (std::size_t i = 0; i < hostages.size(); ++i)
    {
        const JsonObject rescue = fields[i]
                                      .Object({"position", "yaw", "rescue"})
                                      .Required("rescue")
                                      .Object({"centre", "size", "destination", "next"});
        const auto next = rescue.Optional("next");
        // A hostage without a link keeps the default of rescue.next.
        if (!next)
        {
            continue;
        }
        // With three hostages the accepted values are -1 to 2. The range already keeps an index
        // inside the list, and -1 can be written out to point at no entry.
        const int index = next->Integer(-1, static_cast<int>(hostages.size()) - 1);
        // An index inside the range can still be the hostage's own, which the range check can't
        // tell.
        if (index == static_cast<int>(i))
        {
            next->FailExpected("the index of another hostage");
        }
        hostages[i].rescue.next = index;
    }
}

// Targets, objective items and props are all a kind word, a position and a yaw.
template <class Spawn, class Kind, std::size_t N>
Spawn ReadPlaced(const JsonField& field, const std::array<std::string_view, N>& kindNames)
{
    const JsonObject object = field.Object({"kind", "position", "yaw"});
    Spawn spawn;
    // The words accepted are the entries of the table passed in. Spawn and Kind are named by the
    // caller, while the table's length is deduced from it.
    spawn.kind = ReadEnum<Kind>(object.Required("kind"), kindNames);
    spawn.position = ReadPoint(object.Required("position"));
    spawn.yaw = ReadYaw(object);
    return spawn;
}

// The file names a target by its spawner tag, the same string that TargetSpawnerTag gives back for
// the kind.
TargetSpawn ReadTarget(const JsonField& field)
{
    return ReadPlaced<TargetSpawn, TargetKind>(field, kTargetSpawnerTags);
}

ObjectiveItemSpawn ReadItem(const JsonField& field)
{
    return ReadPlaced<ObjectiveItemSpawn, ObjectiveItemKind>(field, kObjectiveItemNames);
}

// A pickup has no yaw, so it can't go through ReadPlaced, which lists that key and fills that
// member.
PickupSpawn ReadPickup(const JsonField& field)
{
    const JsonObject object = field.Object({"kind", "position"});
    PickupSpawn pickup;
    pickup.kind = ReadEnum<PickupKind>(object.Required("kind"), kPickupKindNames);
    pickup.position = ReadPoint(object.Required("position"));
    return pickup;
}

PropSpawn ReadProp(const JsonField& field) { return ReadPlaced<PropSpawn, PropKind>(field, kPropKindNames); }

EnemySpawnerPoint ReadEnemySpawner(const JsonField& field)
{
    const JsonObject object = field.Object({"position"});
    return EnemySpawnerPoint{ReadPoint(object.Required("position"))};
}

// Only the name, the arena, the player spawner and the enemies list have to be there; the other
// sections may be missing and leave their defaults or empty lists.
LevelLayout ReadLayout(const JsonDocument& document)
{
    const JsonObject root = document.Root().Object({"name", "arena", "atmosphere", "playerSpawner",
                                                    "buildings", "boxes", "spinners", "blockers", "drifters",
                                                    "choppers", "climbs", "enemies", "hostages", "targets",
                                                    "items", "pickups", "props", "enemySpawners"});
    LevelLayout layout;
    layout.name = root.Required("name").String();
    layout.arena = ReadArena(root.Required("arena"));
    if (const auto atmosphere = root.Optional("atmosphere"))
    {
        layout.atmosphere = ReadAtmosphere(*atmosphere);
    }
    layout.playerSpawner = ReadPlayerSpawn(root.Required("playerSpawner"));
    layout.buildings = ReadList<LevelBuilding>(root, "buildings", ReadBuilding);
    layout.boxes = ReadList<LevelBox>(root, "boxes", ReadBox);
    layout.spinners = ReadList<LevelSpinner>(root, "spinners", ReadSpinner);
    layout.blockers = ReadList<LevelBox>(root, "blockers", ReadBlocker);
    layout.drifters = ReadList<LevelDrifter>(root, "drifters", ReadDrifter);
    layout.choppers = ReadList<LevelChopper>(root, "choppers", ReadChopper);
    layout.climbs = ReadList<LevelClimb>(root, "climbs", ReadClimb);
    root.Required("enemies").Elements(); // the list must be there, even if empty (survival)
    layout.enemies = ReadList<EnemySpawn>(root, "enemies", ReadEnemy, kMaxEnemies);
    layout.hostages = ReadList<HostageSpawn>(root, "hostages", ReadHostage);
    // A second pass over the same list, and it must follow the first: the links are written into
    // the hostages already read, and their number bounds the indices.
    if (const auto hostages = root.Optional("hostages"))
    {
        ReadRescueChain(*hostages, layout.hostages);
    }
    layout.targets = ReadList<TargetSpawn>(root, "targets", ReadTarget);
    layout.items = ReadList<ObjectiveItemSpawn>(root, "items", ReadItem);
    layout.pickups = ReadList<PickupSpawn>(root, "pickups", ReadPickup);
    layout.props = ReadList<PropSpawn>(root, "props", ReadProp);
    layout.enemySpawners = ReadList<EnemySpawnerPoint>(root, "enemySpawners", ReadEnemySpawner);
    layout.sourceFile = document.FileName();
    layout.sourceLines = document.Lines();
    return layout;
}

} // namespace

// The reverse of ReadEnum: the enum's value is the index into the table. Nothing checks the index,
// so the kind must be a real enumerator.
std::string_view TargetSpawnerTag(TargetKind kind)
{
    return kTargetSpawnerTags[static_cast<std::size_t>(kind)];
}

// The word used for an item in the level file is also the name of its template, so renaming one in
// the table renames both.
std::string_view ObjectiveItemTemplateName(ObjectiveItemKind kind)
{
    return kObjectiveItemNames[static_cast<std::size_t>(kind)];
}

// Built from the template name, so the two stay in step; the suffix follows without a space.
std::string ObjectiveItemObjectName(ObjectiveItemKind kind)
{
    return std::string(ObjectiveItemTemplateName(kind)) + "(Clone)";
}

// Pads to two digits, so mission 7 gives "levels/mission_07.json". The path is relative. The range
// is the caller's duty, since the assert is gone in builds that define NDEBUG.
std::string MissionLayoutFile(int mission)
{
    assert(mission >= 1 && mission <= Constants::kMissionCount);
    char name[40];
    std::snprintf(name, sizeof name, "levels/mission_%02d.json", mission);
    return name;
}

// The outcome comes back as a LoadResult, so callers have to deal with a layout that could not be
// read.
LoadResult<LevelLayout> LoadLevelLayout(const std::filesystem::path& path)
{
    return ReadContent<LevelLayout>([&] { return ReadLayout(JsonDocument::FromFile(path)); });
}

// Text goes through the same ReadLayout as a file and meets the same checks. The name is handed to
// the document along with the text, since there is no path to take one from.
LoadResult<LevelLayout> ParseLevelLayout(std::string_view text, std::string fileName)
{
    return ReadContent<LevelLayout>(
        [&] { return ReadLayout(JsonDocument::FromText(text, std::move(fileName))); });
}

} // namespace mordane
