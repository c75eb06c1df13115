#pragma once
// Catalogue records by id, kept in the order of the backend's list. Records are shared: one
// handed out stays valid after the catalogue is replaced.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

template <class T>
class ShopCatalogueMap {
public:
    using Ptr = std::shared_ptr<T>;

    // A repeated id replaces the earlier record in its place.
    void Insert(T record) {
        auto ptr = std::make_shared<T>(std::move(record));
        auto it = index_.find(ptr->id);
        if (it != index_.end()) {
            ordered_[it->second] = ptr;
            return;
        }
        index_.emplace(ptr->id, ordered_.size());
        ordered_.push_back(std::move(ptr));
    }
    Ptr Find(int32_t id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : ordered_[it->second];
    }
    const std::vector<Ptr>& Ordered() const { return ordered_; }
    std::size_t Size() const { return ordered_.size(); }

private:
    std::vector<Ptr> ordered_;
    std::unordered_map<int32_t, std::size_t> index_;
};
