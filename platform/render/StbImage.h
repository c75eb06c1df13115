#pragma once
// The image decoder and PNG writer, built into the project (so sanitizers and fuzzing see
// them). Every allocation of a decode counts against the budget of the DecodeBudget in scope
// on that thread; one that would pass it fails, and the decode fails with it.
#include <cstddef>

namespace render {

class DecodeBudget {
public:
    explicit DecodeBudget(size_t limitBytes);
    ~DecodeBudget();
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    size_t Limit() const { return limit_; }
    size_t Live() const { return live_; }
    size_t Peak() const { return peak_; }
    // The largest request that was refused; 0 when none was.
    size_t Refused() const { return refused_; }

    // The decoder's allocation hooks.
    static void* Allocate(size_t bytes);
    static void* Reallocate(void* block, size_t bytes);
    static void Free(void* block);

private:
    bool Take(size_t bytes);
    size_t limit_;
    size_t live_ = 0;
    size_t peak_ = 0;
    size_t refused_ = 0;
    DecodeBudget* outer_;
};

}  // namespace render
