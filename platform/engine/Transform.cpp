/*
 * Stores a local pose per object and derives world values by walking up the parent_ chain. Setters
 * that take world values convert them into the parent's space, then call Moved, which outdates the
 * cached matrices, and Changed, which lets subclasses react. Position, Rotation and LossyScale are
 * computed anew on each call, while LocalToWorld keeps its matrix. Child lists can still hold
 * destroyed objects, so counts, indices and searches skip entries that are not alive.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    // Moved comes before Changed so that an override reading LocalToWorld gets the new pose.
    Moved();
    Changed();
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion world) {
    // Removes the parent's world rotation from the left, because Rotation() multiplies parent by
    // local. Normalizing keeps rounding errors from building up.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->Rotation()) * world).Normalized() : world;
    Moved();
    Changed();
}

Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// One counter serves the whole engine: raising it outdates the matrices of all its transforms, so
// descendants need not be visited.
void Transform::Moved() { GetGameObject().GetEngine().poseEpoch_++; }

const WorldMatrix& Transform::LocalToWorld() const {
    const uint64_t epoch = GetGameObject().GetEngine().poseEpoch_;
    if (worldEpoch_ != epoch) {
        // The recursion brings outdated ancestors up to date as well, so siblings asked later in
        // the same epoch reuse the parent's matrix.
        world_ = parent_ ? parent_->LocalToWorld() * WorldMatrix::FromLocal(*this) : WorldMatrix::FromLocal(*this);
        worldEpoch_ = epoch;
    }
    return world_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then translate. Without rotation, scale 2 and position (5,0,0) take
    // (1,0,0) to (7,0,0), which the parent then maps further.
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps in reverse, outermost ancestor first.
    Vector3 v = parent_ ? parent_->InverseTransformPoint(world) : world;
    v = Quaternion::Inverse(localRotation_) * (v - localPosition_);
    // An axis scaled to 0 cannot be inverted; its result is 0 instead of infinity or NaN.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {v.x * inv(localScale_.x), v.y * inv(localScale_.y), v.z * inv(localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 d = worldTarget - Position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (d.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::ChildCount() const {
    int n = 0;
    for (Transform* c : children_)
        if (c->IsAlive()) ++n;
    return n;
}

std::vector<Transform*> Transform::Children() const {
    std::vector<Transform*> out;
    out.reserve(children_.size());
    for (Transform* c : children_)
        if (c->IsAlive()) out.push_back(c);
    return out;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0) return nullptr;
    // index drops only on live children. For A, a destroyed one and B, GetChild(1) passes A, skips
    // the destroyed one and returns B.
    for (Transform* c : children_)
        if (c->IsAlive() && index-- == 0) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) {
        list = &parent_->children_;
    } else {
        for (GameObject* g : GetGameObject().GetScene().roots_) roots.push_back(&g->GetTransform());
        list = &roots;
    }
    int i = 0;
    for (Transform* t : *list) {
        if (t == this) return i;
        // Counts only live entries ahead of this one, which matches the index that SetSiblingIndex
        // takes.
        if (t->IsAlive()) ++i;
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    // Generic because children are stored as Transform pointers and roots as GameObject pointers.
    // The entry is taken out first, so index refers to the list without it. Moving C to 1 in A,
    // destroyed X, B, C leaves A, X, B, stops after A and gives A, C, X, B.
    auto place = [&](auto& list, auto* self) {
        auto it = std::find(list.begin(), list.end(), self);
        if (it == list.end()) return;
        list.erase(it);
        // index counts live entries
        int live = 0;
        size_t pos = 0;
        index = std::max(index, 0);
        for (; pos < list.size(); ++pos) {
            if (live == index) break;
            if (list[pos]->IsAlive()) ++live;
        }
        list.insert(list.begin() + static_cast<long>(pos), self);
        GetEngine().structureEpoch_++;
    };
    if (parent_) {
        place(parent_->children_, this);
    } else {
        place(GetGameObject().GetScene().roots_, &GetGameObject());
    }
}

// The index is larger than any real count, so the scan reaches the end and the entry is appended.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (!IsAlive() || (parent && !parent->IsAlive())) {
        Log::Warning("SetParent on a destroyed object is ignored");
        return;
    }
    // IsChildOf counts the transform itself, so this also catches parent == this. A cycle would
    // keep upward walks such as Root() from ending.
    if (parent && parent->IsChildOf(this)) {
        Log::Warning("SetParent: \"" + GetGameObject().Name() +
                     "\" cannot become a child of itself or of its descendant");
        return;
    }
    GetEngine().Reparent(*this, parent, worldPositionStays);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same as "A/B", and an empty path returns
        // this transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->IsAlive() && c->GetGameObject().Name() == name) {
                // The first live match is final: if two children share a name, the rest of the
                // path is searched only under the first.
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::FindBreadthFirst(std::string_view name) {
    std::deque<Transform*> queue{this};
    while (!queue.empty()) {
        Transform* t = queue.front();
        queue.pop_front();
        if (t->GetGameObject().Name() == name) return t;
        for (Transform* c : t->children_)
            if (c->IsAlive()) queue.push_back(c);
    }
    return nullptr;
}

}  // namespace engine
