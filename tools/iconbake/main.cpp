// Bakes the item icons from the items themselves: every cosmetic, pet and emote of the packaged
// game data is shown alone in its preview (the cosmetic on its dummy or as its model, the pet
// facing the viewer, the character in the emote's pose), rendered into the preview's texture at
// the preview's fixed camera, framed to what it shows and written as a PNG with a transparent
// background to
//   resources/Textures/Cosmetic/{type}/{internalName}.png
//   resources/Textures/Cosmetic/Pets/{internalName}.png
//   resources/Textures/Cosmetic/Emotes/{internalName}.png
// Run from the repository root: build/<dir>/icon_baker [output root, default "resources"].
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "characters/CharacterTemplates.h"
#include "characters/CosmeticPreview.h"
#include "characters/FakeCharacterPreview.h"
#include "characters/PetPreview.h"
#include "core/data/DataService.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/UISystem.h"

namespace {

constexpr int kIconSize = 256;
constexpr float kFrame = 1.0f / 60;

class Baker {
public:
    explicit Baker(std::string outRoot) : outRoot_(std::move(outRoot)) {
        render::RenderSettings s;
        s.width = 600;
        s.height = 600;
        s.windowIfAvailable = false;
        ui::UISystem::Install(engine_, s);
        CharacterTemplates::Register(engine_);
        DataService::Instance()->FetchGameData();
        UserService::Instance()->FetchUserBodyEquippment();
        engine::GameObject* g = engine_.CreateObject("Canvas");
        g->AddComponent<ui::RectTransform>();
        canvas_ = g->AddComponent<ui::Canvas>();
        g->AddComponent<ui::GraphicRaycaster>();
    }

    int failures() const { return failures_; }

    // Shows one item in a fresh preview of that kind and writes its picture after settle seconds.
    template <class P>
    void Bake(const char* kind, const std::function<void(P&)>& set, const std::string& resourcePath, float settle) {
        auto* p = dynamic_cast<P*>(ItemPreviewBase::GetPreviewForRewardType(kind, &canvas_->GetTransform()));
        if (!p) return Fail(resourcePath, "no preview");
        auto* rect = p->GetRectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({512, 512});
        rect->SetAnchoredPosition({0, 0});
        bool created = false, failed = false;
        p->SetOnItemCreated([&created] { created = true; });
        p->SetOnFailedToCreateItem([&failed] { failed = true; });
        set(*p);
        p->Show(true);
        for (float t = 0; t < 10 && !created && !failed; t += kFrame) engine_.Step(kFrame);
        if (!created) {
            Release(*p);
            // A piece without a model shows nothing here; tools/pictures draws its picture.
            if (failed) return Skip(resourcePath);
            return Fail(resourcePath, "the item never appeared");
        }
        // Icons show the item only: no rarity effect, an empty background.
        if (auto* vfx = p->itemRarityVFX.Get()) vfx->SetActive(false);
        if (auto* cam = p->targetCamera.Get()) cam->backgroundColor = {0, 0, 0, 0};
        for (float t = 0; t < settle; t += kFrame) engine_.Step(kFrame);
        engine_.Step(kFrame);
        if (!p->targetTexture) {
            Release(*p);
            return Fail(resourcePath, "no render texture");
        }
        Write(p->targetTexture->Pixels(), resourcePath);
        Release(*p);
    }

private:
    void Release(ItemPreviewBase& p) {
        p.Hide(true);
        engine_.StepFrames(150, kFrame);  // the preview goes back to its pool
    }

    void Skip(const std::string& path) { std::fprintf(stderr, "icon_baker: %s: no model, skipped\n", path.c_str()); }

    void Fail(const std::string& path, const char* why) {
        std::fprintf(stderr, "icon_baker: %s: %s\n", path.c_str(), why);
        ++failures_;
    }

    // The square around the visible pixels with a margin, resampled to the icon size, so that a
    // small piece fills its card as a large one does.
    static render::Texture Frame(const render::Texture& in) {
        int minX = in.Width(), minY = in.Height(), maxX = -1, maxY = -1;
        for (int row = 0; row < in.Height(); ++row)
            for (int x = 0; x < in.Width(); ++x)
                if (in.At(x, row).a > 8) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, row);
                    maxY = std::max(maxY, row);
                }
        render::Texture out(kIconSize, kIconSize);
        if (maxX < 0) return out;
        const float side = std::max(maxX - minX + 1, maxY - minY + 1) * 1.15f;
        const float cx = (minX + maxX + 1) * 0.5f, cy = (minY + maxY + 1) * 0.5f;
        const float step = side / kIconSize;
        for (int row = 0; row < kIconSize; ++row)
            for (int x = 0; x < kIconSize; ++x) {
                // Average the source pixels under this one (at least one sample).
                const int samples = std::max(1, static_cast<int>(std::ceil(step)));
                int r = 0, g = 0, b = 0, a = 0, n = 0;
                for (int sy = 0; sy < samples; ++sy)
                    for (int sx = 0; sx < samples; ++sx) {
                        const int px = static_cast<int>(std::floor(cx - side / 2 + (x + (sx + 0.5f) / samples) * step));
                        const int py =
                            static_cast<int>(std::floor(cy - side / 2 + (row + (sy + 0.5f) / samples) * step));
                        ++n;
                        if (px < 0 || py < 0 || px >= in.Width() || py >= in.Height()) continue;
                        const render::Pixel p = in.At(px, py);
                        r += p.r * p.a;
                        g += p.g * p.a;
                        b += p.b * p.a;
                        a += p.a;
                    }
                render::Pixel q{};
                if (a > 0) {
                    q.r = static_cast<uint8_t>(r / a);
                    q.g = static_cast<uint8_t>(g / a);
                    q.b = static_cast<uint8_t>(b / a);
                }
                q.a = static_cast<uint8_t>(a / n);
                out.Set(x, row, q);
            }
        return out;
    }

    void Write(const render::Texture& pixels, const std::string& resourcePath) {
        const std::filesystem::path file = std::filesystem::path(outRoot_) / (resourcePath + ".png");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (!render::ImageFile::WritePng(Frame(pixels), file.string(), &error))
            return Fail(resourcePath, error.c_str());
        std::printf("%s\n", file.string().c_str());
    }

    engine::Engine engine_;
    ui::Canvas* canvas_ = nullptr;
    std::string outRoot_;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string outRoot = argc > 1 ? argv[1] : "resources";
    Baker baker(outRoot);
    DataService* data = DataService::Instance();
    if (!data || !data->GetCosmetics()) {
        std::fprintf(stderr, "icon_baker: the game data did not load (run from the repository root)\n");
        return 1;
    }
    for (const auto& c : *data->GetCosmetics()) {
        if (!c || c->internalName == "None") continue;
        baker.Bake<CosmeticPreview>(
            "Cosmetic", [&c](CosmeticPreview& p) { p.SetCosmeticData(c, "None"); },
            "Textures/Cosmetic/" + std::string(EnumName(c->type)) + "/" + c->internalName, 0.5f);
    }
    if (const auto* pets = data->GetPets())
        for (const auto& pet : *pets) {
            if (!pet || pet->internalName == "None") continue;
            baker.Bake<PetPreview>(
                "Pet", [&pet](PetPreview& p) { p.SetPetData(pet, "None"); },
                "Textures/Cosmetic/Pets/" + pet->internalName, 0.5f);
        }
    if (const auto* emotes = data->GetEmoteDances())
        for (const auto& emote : *emotes) {
            if (!emote) continue;
            // A moment into the dance, where the pose reads.
            baker.Bake<EmotePreview>(
                "Emote", [&emote](EmotePreview& p) { p.SetEmoteData(emote, "None"); },
                "Textures/Cosmetic/Emotes/" + emote->internalName, 1.2f);
        }
    return baker.failures() == 0 ? 0 : 2;
}
