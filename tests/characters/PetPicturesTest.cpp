// Every pet of the packaged data is drawn as its own animal: seen from the front, its body is a
// picture of several colours inside a dark outline, not a block of one colour, and no two pets
// look alike.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

constexpr int kSide = 160;
constexpr render::Pixel kBackdrop{40, 120, 60, 255};

// The frame of a pet alone, seen from the front, filling most of the screen.
std::vector<render::Pixel> Draw(engine::Engine& e, const std::string& name) {
    engine::GameObject* pet = e.Instantiate("Prefabs/Character/Pets/" + name);
    EXPECT_NE(pet, nullptr) << name;
    if (!pet) return {};
    e.Step(1.0f / 60);
    // Centred on the pet's body, wherever it hovers.
    auto* body = pet->GetComponentInChildren<render::SkinnedMeshRenderer>();
    EXPECT_NE(body, nullptr);
    if (!body) return {};
    const engine::Vector3 at = body->WorldBounds().center;
    if (render::Camera* cam = e.FindObjectOfType<render::Camera>())
        cam->GetTransform().SetPosition({at.x, at.y, at.z + 5});
    const render::Texture& frame = testsupport::Frame(e, testsupport::BuildScreenshotPath("pet_" + name + ".png"));
    std::vector<render::Pixel> pixels;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) pixels.push_back(frame.AtScreen(x, y));
    engine::Destroy(pet);
    e.Step(1.0f / 60);
    return pixels;
}

// Colours (to 32 levels a channel) that cover at least 1% of the pet, backdrop left out.
int Colours(const std::vector<render::Pixel>& pixels, int* covered, bool* outlined) {
    std::map<int, int> counts;
    *covered = 0;
    *outlined = false;
    for (const render::Pixel& p : pixels) {
        if (testsupport::Near(p, kBackdrop, 6)) continue;
        ++*covered;
        counts[(p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32]++;
        *outlined = *outlined || (p.r < 48 && p.g < 48 && p.b < 64);
    }
    int colours = 0;
    for (const auto& [key, n] : counts) colours += n * 100 >= *covered ? 1 : 0;
    return colours;
}

TEST(PetPictures, EveryPackagedPetIsAPictureOfItsOwn) {
    engine::Engine e;
    testsupport::InstallUi(e, kSide, kSide);
    CharacterTemplates::Register(e);
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = 0.6f;
    cam->backgroundColor = {kBackdrop.r / 255.0f, kBackdrop.g / 255.0f, kBackdrop.b / 255.0f, 1};
    auto* data = DataService::Instance();
    data->FetchGameData();
    ASSERT_TRUE(data->IsDataLoaded());
    ASSERT_NE(data->GetPets(), nullptr);
    std::map<std::string, std::vector<render::Pixel>> drawn;
    for (const auto& pet : *data->GetPets()) {
        if (!pet || pet->internalName == "None") continue;
        SCOPED_TRACE(pet->internalName);
        const std::vector<render::Pixel> pixels = Draw(e, pet->internalName);
        ASSERT_EQ(pixels.size(), size_t(kSide * kSide));
        int covered = 0;
        bool outlined = false;
        const int colours = Colours(pixels, &covered, &outlined);
        EXPECT_GT(covered, kSide * kSide / 50) << "the pet shows";
        EXPECT_GE(colours, 4) << "a drawing, not a block of one colour";
        EXPECT_TRUE(outlined) << "drawn inside a dark outline";
        drawn[pet->internalName] = pixels;
    }
    EXPECT_GE(drawn.size(), 2u);
    for (auto a = drawn.begin(); a != drawn.end(); ++a)
        for (auto b = std::next(a); b != drawn.end(); ++b) {
            int differ = 0;
            for (size_t i = 0; i < a->second.size(); ++i)
                differ += testsupport::Near(a->second[i], b->second[i], 24) ? 0 : 1;
            EXPECT_GT(differ, kSide * kSide / 20) << a->first << " and " << b->first << " look alike";
        }
}

}  // namespace
