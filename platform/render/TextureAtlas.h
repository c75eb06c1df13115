#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/RenderThread.h"
#include "platform/render/ShelfPacker.h"
#include "platform/render/Texture.h"

namespace render {

// Small textures packed into shared GL textures ("pages") so that draws with different ones
// stay one batch. Each texture sits in its own rectangle with a one-texel border repeating its
// edge, so nearest sampling at the rectangle's edge never reads a neighbour. Its GL work runs
// on the render thread it is given (the device's), in order with the device's.
class TextureAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxTextureSide = 256;
    static constexpr int kMaxPages = 8;
    static constexpr int kBorder = 1;
    // A texture whose pixels changed this many times after it was packed keeps its own texture.
    static constexpr int kMaxChanges = 2;

    // Where a packed texture is: its page and its rectangle there in texture coordinates
    // (rows from the top, like an upload).
    struct Place {
        unsigned page = 0;
        float x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
        uint64_t generation = 0;  // the page's; changes whenever its texels change
    };

    // The owner calls Release() with the context current; the pages are not freed otherwise.
    TextureAtlas() = default;
    ~TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;
    void RunOn(RenderThread* thread) { thread_ = thread; }

    // Whether the texture may be packed: small, uncompressed, and not changing often.
    bool Accepts(const Texture& image) const;
    // The texture's place, packing or refreshing it first; nothing when it is not accepted or
    // no page has room (it keeps its own texture then). `beforeOverwrite` runs before texels
    // that draws already recorded may sample are replaced; `generations` numbers page changes.
    std::optional<Place> Find(const Texture& image, int64_t frame, uint64_t& generations,
                              const std::function<void(unsigned page)>& beforeOverwrite);
    // Drops textures not drawn for `unusedFrames`; a page left with none is emptied for reuse.
    // After a texture found no room, the pages are repacked from scratch (at most once per
    // `unusedFrames`): the textures drawn next go in again without the gaps of those gone.
    // Call between frames, when no recorded draw samples the pages.
    void Sweep(int64_t frame, int64_t unusedFrames);
    // Forgets everything and frees the pages (on the render thread).
    void Release();

    int Pages() const { return static_cast<int>(pages_.size()); }
    int Packed() const { return static_cast<int>(entries_.size()); }

private:
    struct Page {
        unsigned id = 0;
        ShelfPacker packer{kPageSide, kPageSide};
        int live = 0;
        uint64_t generation = 0;
    };
    struct Entry {
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;  // the texture's texels, border excluded
        uint64_t version = 0;
        int64_t lastUsed = 0;
        int changes = 0;
        bool opaque = false;
    };

    std::optional<Entry> Allocate(int w, int h);
    void Write(const Entry& e, const Texture& image);
    Place PlaceOf(const Entry& e) const;

    std::vector<Page> pages_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::unordered_set<const Texture*> changing_;
    RenderThread* thread_ = nullptr;
    bool full_ = false;  // a texture found no room since the last repack
    int64_t lastRepack_ = 0;
};

}  // namespace render
