/*
 * Stores each object's pose relative to its parent and works out the world pose only when it is
 * read. Setters change local values and call MarkDirty, which stamps the transform and flags its
 * subtree; the next read of a matrix or rotation runs Recompute, which first brings the parent up
 * to date. World setters convert through the parent into local values. Parent and child links are
 * plain pointers, and SetParent changes both sides together.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#include <algorithm>

namespace mordane
{
namespace
{
// Shared by all transforms, so stamps can be compared between them. The first change gets 2, above
// the 1 each transform starts with.
std::uint64_t gNextStamp = 1;
}

void Transform::MarkDirty()
{
    // Only this transform's own stamp: its descendants read it through changeStamp().
    changeStamp_ = ++gNextStamp;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty()
{
    // A dirty transform's descendants are all dirty already: a cached pose is only ever made
    // after its parent's, so none is clean under a dirty one. A moving soldier's many parts are
    // walked once between reads, not once a change.
    if (dirty_)
    {
        return;
    }
    dirty_ = true;
    for (Transform* child : children_)
    {
        child->MarkSubtreeDirty();
    }
}

// The newest stamp on the way to the root: with 5 here and 9 on the parent the result is 9. Moving
// to a parent with older stamps can't lower it, because SetParent stamps this transform afresh.
std::uint64_t Transform::changeStamp() const
{
    std::uint64_t stamp = changeStamp_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_)
    {
        stamp = std::max(stamp, t->changeStamp_);
    }
    return stamp;
}

void Transform::Recompute() const
{
    // Translation x rotation x scale, and the parent's matrix times it, written out for the
    // affine matrices they are: the terms the full products would add are zeros.
    const Matrix4 rotation = glm::mat4_cast(localRotation_);
    Matrix4 local(rotation[0] * localScale_.x, rotation[1] * localScale_.y, rotation[2] * localScale_.z,
                  Vector4(localPosition_, 1.0f));
    if (parent_ != nullptr)
    {
        // Reading through the accessor cleans a dirty parent first, which keeps the rule
        // MarkSubtreeDirty relies on: no clean transform under a dirty one.
        const Matrix4& p = parent_->localToWorldMatrix();
        for (int c = 0; c < 3; ++c)
        {
            world_[c] = p[0] * local[c][0] + p[1] * local[c][1] + p[2] * local[c][2];
        }
        world_[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3];
        // Kept apart from the matrix so that scale never enters it; normalizing stops rounding
        // errors from building up down a deep hierarchy.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    }
    else
    {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const
{
    if (dirty_)
    {
        Recompute();
    }
    return world_;
}

void Transform::SetLocalPosition(const Vector3& p)
{
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q)
{
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s)
{
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p)
{
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const
{
    if (dirty_)
    {
        Recompute();
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q)
{
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * q : q);
}

// Writes both values before a single MarkDirty, so the change stamp moves once.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    if (parent_ != nullptr)
    {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    }
    else
    {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

// Multiplied per axis up to the root and not cached: a local 3 under a parent scaled 2 gives 6.
Vector3 Transform::lossyScale() const
{
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const
{
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const
{
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

Vector3 Transform::TransformVector(const Vector3& v) const
{
    // A w of 0 leaves out the translation, where TransformPoint uses 1 to include it.
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const
{
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(v, 0.0f));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    const Vector3 dir = worldPoint - position();
    // The length is squared, so a target closer than about a millionth of a unit gives no usable
    // direction and the rotation stays as it was.
    if (glm::length2(dir) > 1e-12f)
    {
        SetRotation(LookRotation(dir, worldUp));
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    // Parenting to itself or to a descendant would close a loop, and the walks up to the root
    // would never end.
    if (newParent == parent_ || newParent == this || (newParent != nullptr && newParent->IsChildOf(this)))
    {
        return;
    }
    // Read while the old parent is still linked; after the switch these would be worked out from
    // the new one.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_ != nullptr)
    {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_ != nullptr)
    {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays)
    {
        if (parent_ != nullptr)
        {
            const Vector3 ps = parent_->lossyScale();
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            // Divides out the parent's scale per axis: world 6 under a parent of 3 becomes local
            // 2. A zero parent axis can't be divided by, so the world value is taken as it is.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
        }
        else
        {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values are kept, since the same values under another parent give
    // a different world pose.
    MarkDirty();
    GameObject& go = gameObject();
    // Active state is inherited, so it has to follow the new parent; a root has nothing above it
    // to switch it off.
    go.RefreshActive(parent_ == nullptr || parent_->gameObject().activeInHierarchy());
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parent_ != nullptr)
    {
        t = t->parent_;
    }
    return t;
}

// Matches one name per level, starting at the direct children. For "Arm/Hand" it looks for "Hand"
// under each child named "Arm", so a first "Arm" without one doesn't end the search.
Transform* Transform::Find(const std::string& path) const
{
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* child : children_)
    {
        if (child->gameObject().name == head)
        {
            if (slash == std::string::npos)
            {
                return child;
            }
            if (Transform* found = child->Find(path.substr(slash + 1)))
            {
                return found;
            }
        }
    }
    return nullptr;
}

// Counts a transform as a child of itself, and gives false for null.
bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t != nullptr; t = t->parent_)
    {
        if (t == other)
        {
            return true;
        }
    }
    return false;
}

} // namespace mordane
