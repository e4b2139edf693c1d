#pragma once
// A weak reference to a game object or component. Resolve it where it is used: Get() is nullptr
// once the object is destroyed. Never keep a raw pointer across frames; keep one of these.
#include "engine/core/object.h"

#include <type_traits>

namespace mordane
{

template <class T>
class Handle
{
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object)
    {
        if (object != nullptr)
        {
            id_ = static_cast<const Object*>(object)->instanceId();
        }
    }

    T* Get() const
    {
        static_assert(std::is_base_of_v<Object, T>, "handles point at engine objects");
        return static_cast<T*>(ObjectRegistry::Resolve(id_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return id_ == other.id_; }
    bool operator==(const T* object) const { return Get() == object; }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

  private:
    ObjectId id_;
};

} // namespace mordane
