#pragma once

#include <memory>

// Base of the game data records that carry an id; Clone() is a deep copy (every member of a
// record is held by value, so copying the record copies every nested record and list).
template <class T>
class DataCore {
public:
    std::shared_ptr<T> Clone() const { return std::make_shared<T>(static_cast<const T&>(*this)); }
};
