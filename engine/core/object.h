#pragma once
// Base of everything a handle can point at (game objects and components). Each live object owns a
// slot in one process-wide registry; the slot's generation moves on when the object dies, so a
// handle to it reads empty afterwards, even if the slot is reused.
#include <cstdint>
#include <vector>

namespace mordane
{

struct ObjectId
{
    std::uint32_t index = 0; // 0 is never used: a default id is empty
    std::uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

class ObjectRegistry
{
  public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id)
    {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size())
        {
            return nullptr;
        }
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

  private:
    struct Slot
    {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

class Object
{
  public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId instanceId() const { return id_; }

  private:
    ObjectId id_;
};

} // namespace mordane
