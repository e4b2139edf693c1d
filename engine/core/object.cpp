/*
 * Hands out object ids from one growing slot table and reuses freed slots, last freed first. An id
 * holds only while its generation matches its slot's.
 */
#include "engine/core/object.h"

namespace mordane
{
namespace
{
std::vector<std::uint32_t>& FreeSlots()
{
    static std::vector<std::uint32_t> freeSlots;
    return freeSlots;
}
std::size_t gLive = 0;
} // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots()
{
    // Slot 0 exists from the start, so Register never hands out index 0.
    static std::vector<Slot> slots(1);
    return slots;
}

ObjectId ObjectRegistry::Register(Object* object)
{
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    std::uint32_t index;
    if (!freeSlots.empty())
    {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++gLive;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id)
{
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation)
    {
        return;
    }
    slots[id.index].object = nullptr;
    // Makes old ids stale before the slot is reused; a second Unregister with the same id then
    // returns early instead of freeing it twice.
    ++slots[id.index].generation;
    FreeSlots().push_back(id.index);
    --gLive;
}

std::size_t ObjectRegistry::LiveCount() { return gLive; }

} // namespace mordane
