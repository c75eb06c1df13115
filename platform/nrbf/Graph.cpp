/*
 * Stores objects in one vector and finds them by id through index_, which maps each id to a vector
 * position. Writers get fresh ids from Add and AddArray, while a stream reader brings its own ids
 * through Reserve and fills the object in afterwards. Pointers from Find and Target stop being
 * valid when a later addition makes the vector grow.
 */
#include "platform/nrbf/Graph.h"

#include <utility>

#include "platform/nrbf/NrbfError.h"

namespace nrbf {

std::string Object::TypeName() const {
    if (cls == nullptr) return "?";
    return isArray ? cls->name + "[]" : cls->name;
}

const Value* Object::Member(std::string_view name) const {
    if (isArray || cls == nullptr) return nullptr;
    int i = cls->MemberIndex(name);
    // A record may hold fewer values than its class has members, so a known name can still lack a
    // value.
    if (i < 0 || static_cast<size_t>(i) >= values.size()) return nullptr;
    return &values[static_cast<size_t>(i)];
}

int32_t Graph::Add(const ClassSchema& cls, ValueList members) {
    int32_t id = nextId_++;
    // The index takes the current size because that is where push_back puts the object.
    index_.Insert(id, static_cast<uint32_t>(objects_.size()));
    objects_.push_back({id, &cls, false, std::move(members)});
    return id;
}

int32_t Graph::AddArray(const ClassSchema& element, ValueList elements) {
    int32_t id = nextId_++;
    index_.Insert(id, static_cast<uint32_t>(objects_.size()));
    objects_.push_back({id, &element, true, std::move(elements)});
    return id;
}

// The new object has only its id; its class and values are set later. When this returns false, no
// object has been added.
bool Graph::Reserve(int32_t id, size_t& slot) {
    slot = objects_.size();
    if (id == 0 || !index_.Insert(id, static_cast<uint32_t>(slot))) return false;
    objects_.emplace_back();
    objects_.back().id = id;
    return true;
}

const Object& Graph::Root() const {
    const Object* root = Find(rootId_);
    if (root == nullptr) throw Error("the stream has no root object");
    return *root;
}

const Object* Graph::Find(int32_t id) const {
    const uint32_t* slot = index_.Find(id);
    return slot == nullptr ? nullptr : &objects_[*slot];
}

const Object* Graph::Target(const Value& value) const {
    if (value.kind == ValueKind::Null) return nullptr;
    if (!value.IsObject()) throw Error("expected an object, found a primitive value");
    const Object* target = Find(value.objectId);
    if (target == nullptr) throw Error("reference to missing object " + std::to_string(value.objectId));
    return target;
}

}  // namespace nrbf
