#pragma once
// The squad's choppers: their looks, built from mesh parts with turning rotors, and what the
// vehicle screen says of them. The vehicle screen shows them and the mission start flies the
// chosen one; both take them in this order (the profile keeps the chosen one's place).
#include <string>
#include <vector>

namespace mordane
{

class GameObject;
class Transform;

struct ChopperInfo
{
    std::string name;
    std::string about;
};

const std::vector<ChopperInfo>& Choppers();
// Chopper `kind` (its place in Choppers()) under `parent`, nose along +z, skids on y = 0.
GameObject* BuildChopperModel(Transform& parent, std::size_t kind);

} // namespace mordane
