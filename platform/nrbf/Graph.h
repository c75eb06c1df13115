#pragma once
// An object graph of a stream: objects by id, each with its class and its member or element values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/IdIndex.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Value.h"

namespace nrbf {

struct Object {
    int32_t id = 0;
    const ClassSchema* cls = nullptr;  // the class, or the element class of an array
    bool isArray = false;
    ValueList values;  // members in schema order (trailing optional ones may be left off), or elements

    // "Item" or "Item[]".
    std::string TypeName() const;
    // The member of that name, or nullptr when the class has none or the record left it off.
    const Value* Member(std::string_view name) const;
};

class Graph {
public:
    // Writers build graphs with these; ids count up from 1.
    int32_t Add(const ClassSchema& cls, ValueList members);
    int32_t AddArray(const ClassSchema& element, ValueList elements);
    void SetRoot(int32_t id) { rootId_ = id; }

    int32_t RootId() const { return rootId_; }
    // Throws Error when the root is missing.
    const Object& Root() const;
    const Object* Find(int32_t id) const;
    // The object a value points at; nullptr for a null value. Throws Error for a primitive or a
    // dangling reference.
    const Object* Target(const Value& value) const;
    const std::vector<Object>& Objects() const { return objects_; }

private:
    friend class Reader;
    // Reserves a slot for an object read from a stream; false when the id is taken.
    bool Reserve(int32_t id, size_t& slot);

    std::vector<Object> objects_;
    IdIndex index_;
    int32_t rootId_ = 0;
    int32_t nextId_ = 1;
};

}  // namespace nrbf
