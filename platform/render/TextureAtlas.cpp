/*
 * Packs small textures into shared pages and hands out their rectangles. Find looks an image up by
 * address, compares its version, and then returns, rewrites or newly allocates its entry. GL work
 * is sent to the render thread while the bookkeeping stays with the caller. Space is not given
 * back rectangle by rectangle: a page counts its live entries, and Sweep resets its packer once
 * that count reaches zero.
 */
#include "platform/render/TextureAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace render {

void TextureAtlas::Release() {
    // The id is copied into the job, since pages_ is cleared here without waiting for it to run.
    for (Page& p : pages_)
        if (p.id && thread_) thread_->Post([id = p.id] { glDeleteTextures(1, &id); });
    pages_.clear();
    entries_.clear();
    changing_.clear();
}

bool TextureAtlas::Accepts(const Texture& image) const {
    if (image.Empty() || image.Compressed() != CompressedFormat::None) return false;
    if (image.Width() > kMaxTextureSide || image.Height() > kMaxTextureSide) return false;
    return !changing_.count(&image);
}

// Tries the pages in order and takes the first with room. When i reaches the page count a new page
// is added and tried in the same pass, so at most one is created per call. The entry's version,
// use and opacity are left for Find to fill in.
std::optional<TextureAtlas::Entry> TextureAtlas::Allocate(int w, int h) {
    const int pw = w + 2 * kBorder, ph = h + 2 * kBorder;
    for (size_t i = 0; i <= pages_.size(); ++i) {
        if (i == pages_.size()) {
            if (pages_.size() >= static_cast<size_t>(kMaxPages)) return std::nullopt;
            if (!thread_) return std::nullopt;
            Page page;
            // The job fills page.id through a reference to a local that is read right after, so it
            // goes through Call rather than Post.
            thread_->Call([&] {
                glGenTextures(1, &page.id);
                glBindTexture(GL_TEXTURE_2D, page.id);
                const std::vector<uint8_t> clear(static_cast<size_t>(kPageSide) * kPageSide * 4, 0);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             clear.data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            });
            pages_.push_back(std::move(page));
        }
        if (auto spot = pages_[i].packer.Place(pw, ph)) {
            Entry e;
            e.page = static_cast<int>(i);
            // The packer's spot includes the border; the entry stores where the texels themselves
            // begin.
            e.x = spot->x + kBorder;
            e.y = spot->y + kBorder;
            e.w = w;
            e.h = h;
            pages_[i].live++;
            return e;
        }
    }
    return std::nullopt;
}

void TextureAtlas::Write(const Entry& e, const Texture& image) {
    // The texels with a border that repeats the edge texels.
    const int pw = e.w + 2 * kBorder, ph = e.h + 2 * kBorder;
    std::vector<uint8_t> texels(static_cast<size_t>(pw) * ph * 4);
    for (int row = 0; row < ph; ++row) {
        // Clamping repeats the edges: for a height of 4 the six rows written read source rows 0,
        // 0, 1, 2, 3, 3. Columns work the same way.
        const Pixel* src = image.Row(std::clamp(row - kBorder, 0, e.h - 1));
        uint8_t* dst = texels.data() + static_cast<size_t>(row) * pw * 4;
        for (int x = 0; x < pw; ++x) std::memcpy(dst + x * 4, &src[std::clamp(x - kBorder, 0, e.w - 1)], 4);
    }
    // The job owns its copy of the texels, so the image may change or go away before it runs.
    thread_->Post([page = pages_[e.page].id, x = e.x - kBorder, y = e.y - kBorder, pw, ph, texels = std::move(texels)] {
        glBindTexture(GL_TEXTURE_2D, page);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    });
}

TextureAtlas::Place TextureAtlas::PlaceOf(const Entry& e) const {
    // A float side keeps the divisions below from being integer ones: x = 256 gives 0.25.
    const float side = static_cast<float>(kPageSide);
    const Page& page = pages_[e.page];
    return {page.id, e.x / side, e.y / side, e.w / side, e.h / side, e.opaque, page.generation};
}

std::optional<TextureAtlas::Place> TextureAtlas::Find(const Texture& image, int64_t frame, uint64_t& generations,
                                                      const std::function<void(unsigned)>& beforeOverwrite) {
    // An image turned away here does not refresh its entry, which then ages out in Sweep.
    if (!Accepts(image)) return std::nullopt;
    auto it = entries_.find(&image);
    if (it != entries_.end()) {
        Entry& e = it->second;
        e.lastUsed = frame;
        if (e.version == image.Version() && e.w == image.Width() && e.h == image.Height()) return PlaceOf(e);
        // Changed pixels: rewritten in place while the size holds, a few times at most.
        if (e.w != image.Width() || e.h != image.Height() || e.changes + 1 >= kMaxChanges) {
            const bool changing = e.changes + 1 >= kMaxChanges;
            pages_[e.page].live--;
            entries_.erase(it);
            if (changing) {
                changing_.insert(&image);
                return std::nullopt;
            }
            it = entries_.end();
        } else {
            // Must precede Write: draws already recorded still expect the old texels.
            beforeOverwrite(pages_[e.page].id);
            e.version = image.Version();
            e.changes++;
            e.opaque = std::all_of(image.Pixels().begin(), image.Pixels().end(), [](Pixel p) { return p.a == 255; });
            Write(e, image);
            pages_[e.page].generation = ++generations;
            return PlaceOf(e);
        }
    }
    auto made = Allocate(image.Width(), image.Height());
    if (!made) {
        // Tells Sweep that a repack may be worthwhile.
        full_ = true;
        return std::nullopt;
    }
    // Fresh texels nobody has drawn with: recorded draws need not run first.
    Entry& e = entries_[&image] = *made;
    e.version = image.Version();
    e.lastUsed = frame;
    e.opaque = std::all_of(image.Pixels().begin(), image.Pixels().end(), [](Pixel p) { return p.a == 255; });
    Write(e, image);
    pages_[e.page].generation = ++generations;
    return PlaceOf(e);
}

void TextureAtlas::Sweep(int64_t frame, int64_t unusedFrames) {
    // Dropping all entries and zeroing the counts makes the last loop reset each used page; images
    // come back as Find meets them again.
    if (full_ && frame - lastRepack_ > unusedFrames) {
        entries_.clear();
        for (Page& p : pages_) p.live = 0;
        lastRepack_ = frame;
        full_ = false;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With unusedFrames at 60, an entry last used in frame 100 survives frame 160 and goes in
        // frame 161.
        if (frame - it->second.lastUsed > unusedFrames) {
            pages_[it->second.page].live--;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (Page& p : pages_)
        if (p.live <= 0 && !p.packer.Empty()) p.packer.Reset();
    // Addresses of textures long gone may come back as other textures.
    if (changing_.size() > 4096) changing_.clear();
}

}  // namespace render
