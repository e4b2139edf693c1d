#pragma once
// Position, rotation and scale of a game object, relative to its parent. Every game object has
// exactly one, its first component. World values are computed on demand and cached.
#include "engine/core/component.h"
#include "engine/core/math.h"

#include <cstdint>
#include <vector>

namespace mordane
{

class Transform final : public Component
{
  public:
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    // World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions: rotation only. Vectors: rotation and scale.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    // Rotates by Euler degrees in local space (relative to the current rotation).
    void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
    void RotateWorld(const Vector3& degrees) { SetRotation(Euler(degrees) * rotation()); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    Transform* Find(const std::string& childName) const;
    bool IsChildOf(const Transform* other) const;

    // Moves on whenever the world pose may have changed (own or an ancestor's change).
    std::uint64_t changeStamp() const;

  private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void MarkSubtreeDirty();
    void Recompute() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = IdentityRotation();
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_ = IdentityRotation();
    std::uint64_t changeStamp_ = 1; // this transform's own last change; changeStamp() adds its ancestors'

};

} // namespace mordane
