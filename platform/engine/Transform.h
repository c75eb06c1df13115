#pragma once
// Position, rotation and scale of a GameObject and its place in the hierarchy. Every object has
// exactly one (the first component). Adding a component derived from Transform (a rect transform)
// replaces the plain one, keeping hierarchy and local values.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/WorldMatrix.h"

namespace engine {

class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
        Changed();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Moved();
        Changed();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
        Changed();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    // Product of the scales up the hierarchy (rotation ignored).
    Vector3 LossyScale() const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    // The local-to-world map, kept until any transform of the engine moves or is re-parented.
    const WorldMatrix& LocalToWorld() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }
    // Turns Forward() towards a world point.
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Transform* Parent() const { return parent_; }
    // nullptr makes it a root of its scene. worldPositionStays keeps the world pose. Setting a
    // descendant (or itself) as parent is refused with a warning.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const;
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    // Live children in order (a copy: safe to destroy or re-parent while iterating).
    std::vector<Transform*> Children() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // Child by name or by a path of names ("Viewport/Content"), inactive ones included.
    Transform* Find(std::string_view path) const;
    // Breadth-first search by exact name, this transform first; shallower matches win.
    Transform* FindBreadthFirst(std::string_view name);

protected:
    // Called after any local value or the parent changed (rect transforms recompute here).
    virtual void Changed() {}

private:
    friend class Engine;
    // Drops every kept world map of the engine.
    void Moved();
    friend class GameObject;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldMatrix world_;
    mutable uint64_t worldEpoch_ = 0;
};

}  // namespace engine
