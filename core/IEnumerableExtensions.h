#pragma once
// A lazily produced random permutation: iterating copies the source at that moment and yields
// each element once; iterating again gives a new permutation.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Random.h"

namespace IEnumerableExtensions {

template <class T>
class ShuffledSequence {
public:
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        const T& operator*() const { return (*buffer_)[remaining_]; }
        iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return !buffer_ || done_; }

    private:
        friend class ShuffledSequence;
        iterator(std::shared_ptr<std::vector<T>> b, engine::Random* r) : buffer_(std::move(b)), random_(r) {
            remaining_ = buffer_->size();
            Advance();
        }
        void Advance() {
            if (remaining_ == 0) {
                done_ = true;
                return;
            }
            size_t m = remaining_;
            size_t k = m > 1 ? static_cast<size_t>(random_->Range(0, static_cast<int>(m))) : 0;
            std::swap((*buffer_)[k], (*buffer_)[m - 1]);
            remaining_ = m - 1;  // element at remaining_ is the one yielded
        }
        std::shared_ptr<std::vector<T>> buffer_;
        engine::Random* random_ = nullptr;
        size_t remaining_ = 0;
        bool done_ = false;
    };

    ShuffledSequence(const std::vector<T>* source, engine::Random* random) : source_(source), random_(random) {}
    iterator begin() const { return iterator(std::make_shared<std::vector<T>>(*source_), random_); }
    std::default_sentinel_t end() const { return {}; }

private:
    const std::vector<T>* source_;
    engine::Random* random_;
};

// The source must outlive the returned sequence.
template <class T>
ShuffledSequence<T> Shuffle(const std::vector<T>& source, engine::Random& random) {
    return ShuffledSequence<T>(&source, &random);
}

}  // namespace IEnumerableExtensions
