/*
 * Runs item previews from creation to release and checks their textures, camera framing, zoom,
 * rarity effect, failure handling and orientation. Each preview comes from GetPreviewForRewardType
 * under one shared canvas, is given its data and is then shown; items appear some frames later, so
 * the tests step the engine until a callback or field reports the result. BoxPreview replaces the
 * real item with a box of known size, which makes the framing a matter of arithmetic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/UiTestKit.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterTemplates.h"
#include "characters/CosmeticPreview.h"
#include "characters/FakeCharacterPreview.h"

#include "characters/PetPreview.h"
#include "core/data/DataService.h"
#include "online/UserService.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"

namespace {

using T = DataCosmeticType;
using G = DataCosmeticGender;

// Holds one engine and one canvas per test. The canvas pointer is only borrowed from the engine,
// and it is made last in SetUp, after the UI, templates and catalogue are in place.
struct Previews : ::testing::Test {
    engine::Engine e;
    ui::Canvas* canvas = nullptr;

    void SetUp() override {
        testsupport::InstallUi(e, 1250, 260);
        CharacterTemplates::Register(e);
        DataService::Instance()->FetchGameData();
        canvas = testsupport::MakeCanvas(e);
    }
    // Creates a preview of the given kind, or returns null if the result is not a P. Anchors and
    // pivot sit at the lower left, so x is the distance of the left edge: five previews 240 wide,
    // placed at 10, 260, 510, 760 and 1010, end exactly at the screen width of 1250.
    template <class P>
    P* Take(const char* kind, float x = 0, float w = 240, float h = 240) {
        auto* p = dynamic_cast<P*>(ItemPreviewBase::GetPreviewForRewardType(kind, &canvas->GetTransform()));
        if (!p) return nullptr;
        auto* rect = p->GetRectTransform();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({x, 10});
        return p;
    }
    static std::shared_ptr<const DataCosmetic> Cosmetic(int32_t id) {
        return DataService::Instance()->GetCosmeticById(id);
    }
    // Steps frames until done() holds, at most seconds.
    bool StepUntil(const std::function<bool()>& done, float seconds = 20) {
        // done() is asked before each step, so a condition that already holds costs no frame. The
        // limit counts simulated time: 20 seconds are about 1200 steps, however long they really
        // take.
        for (float t = 0; t < seconds && !done(); t += 1.0f / 60) e.Step(1.0f / 60);
        return done();
    }
};

TEST_F(Previews, OneOfEachKindRendersIntoItsOwnTextureAndOnScreen) {
    UserService::Instance()->FetchUserBodyEquippment();  // the stored outfit: the defaults here

    auto* cosmetic = Take<CosmeticPreview>("Cosmetic", 10);
    auto* outfitPreview = Take<OutfitPreview>("Outfit", 260);
    auto* emote = Take<EmotePreview>("Emote", 510);
    auto* pet = Take<PetPreview>("Pet", 760);
    auto* thumb = Take<ThumbnailPreview>("Thumbnail", 1010);
    ASSERT_TRUE(cosmetic && outfitPreview && emote && pet && thumb);
    int created = 0;
    std::vector<ItemPreviewBase*> all = {cosmetic, outfitPreview, emote, pet, thumb};
    for (auto* p : all) p->SetOnItemCreated([&created] { ++created; });

    cosmetic->SetCosmeticData(Cosmetic(100), "Rare");  // a hair, on a dummy head
    outfitPreview->SetOutfitData({Cosmetic(110), Cosmetic(2010), Cosmetic(4010), Cosmetic(1020)});
    emote->SetEmoteData(DataService::Instance()->GetEmoteDanceById(2), "Common");
    pet->SetPetData(DataService::Instance()->GetPetById(2), "Epic");
    thumb->SetCosmeticData(Cosmetic(6001), "None");  // a backpack, from the front
    for (auto* p : all) p->Show(true);
    // Each preview must report its item exactly once. A second report could carry the count past 5
    // and let the wait run out.
    ASSERT_TRUE(StepUntil([&] { return created == 5; })) << created;
    // The item exists before the dance starts, so the created count is not enough; a trigger
    // recorded by the animator shows that the dance has begun.
    ASSERT_TRUE(StepUntil([&] {
        return emote->fakeCharacterBody && emote->fakeCharacterBody->GetAnimator() &&
               !emote->fakeCharacterBody->GetAnimator()->LastTrigger().empty();
    })) << "the dance plays 0.25 s after its clip is loaded";
    EXPECT_EQ(outfitPreview->currentGender, G::Female) << "two female pieces against none";
    std::set<int> slots;
    for (auto* p : all) {
        EXPECT_EQ(p->GetCanvasGroup()->GetAlpha(), 1.0f);
        ASSERT_TRUE(p->targetTexture);
        EXPECT_EQ(p->targetTexture->Width(), 512);
        EXPECT_EQ(p->targetTexture->Height(), 512);
        EXPECT_EQ(p->targetTexture->Name(), "ItemPreviewTexture");
        EXPECT_EQ(p->targetTexture->DepthBits(), 16);
        slots.insert(p->StageSlot());
        // Stages stand 1000 units apart along x, for example slot 3 at x = 3000, which keeps one
        // preview's item out of another's camera.
        EXPECT_EQ(p->targetStage->Position(), (engine::Vector3{1000.0f * static_cast<float>(p->StageSlot()), 0, 0}));
        EXPECT_GT(p->defaultCameraSize, 0.0f);
    }
    EXPECT_EQ(slots.size(), 5u) << "every preview has a stage of its own";
    EXPECT_TRUE(cosmetic->itemRarityVFX);
    EXPECT_FALSE(thumb->itemRarityVFX) << "None shows no rarity";
    EXPECT_EQ(cosmetic->itemParent->GetChild(0)->ChildCount() > 0, true);

    e.Step(1.0f / 60);
    // The build folder's screenshots/, beside the test program.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(render::RenderSystem::Screenshot((folder / "item-previews.png").string(), &error)) << error;

    emote->Hide(true);
    EXPECT_FALSE(emote->IsDancing()) << "hiding stops the dance";
    // The 150 frames go half a second past the 2 second delay, so the release has had time to
    // happen.
    e.StepFrames(150, 1.0f / 60);  // 2.5 s
    EXPECT_FALSE(emote->targetTexture) << "released 2 s after the hide";
}

// A preview whose item is a box of a given size, to measure the framing.
struct BoxPreview : ItemPreviewBase {
    engine::Vector3 size{1, 1, 1};
    bool fail = false;
    // The old item and its reference are cleared before the failure branch. An empty itemPreviewGO
    // after this call is how a failed creation shows; a stale one would look like success.
    void CreateItem() override {
        CleanCurrentItems();
        itemPreviewGO.Reset();
        if (fail) return;
        auto* go = engine::GameObject::Create("Box", itemParent.Get());
        go->AddComponent<render::MeshRenderer>()->size = size;
        itemPreviewGO = go;
    }
};

TEST_F(Previews, TextureSizesZoomFitRarityAndFailure) {
    // The path is the kind's name with "Preview" added, which is how asking for "Box" below finds
    // this template. It builds the minimum by hand: a canvas group for the alpha, an image for the
    // texture, and a stage with its camera and item parent.
    e.RegisterTemplate("Prefabs/UI/Previews/BoxPreview", [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>();
        root.AddComponent<ui::CanvasGroup>();
        auto* image = engine::GameObject::Create("Image", &root.GetTransform());
        image->AddComponent<ui::RectTransform>();
        auto* raw = image->AddComponent<ui::RawImage>();
        auto* stage = engine::GameObject::Create("Stage", &root.GetTransform());
        auto* cam = engine::GameObject::Create("Camera", &stage->GetTransform())->AddComponent<render::Camera>();
        engine::GameObject::Create("ItemParent", &stage->GetTransform());
        auto* p = root.AddComponent<BoxPreview>();
        p->targetStage = &stage->GetTransform();
        p->targetCamera = cam;
        p->targetImage = raw;
    });
    auto* p = dynamic_cast<BoxPreview*>(ItemPreviewBase::GetPreviewForRewardType("Box", &canvas->GetTransform()));
    ASSERT_NE(p, nullptr);
    auto* imageRect = ui::GetRectTransform(*p->targetImage);
    struct Size {
        float w, h;
        int tw, th;
    };
    // A width under 512 is raised to 512 and the height follows in proportion: 200 * 512 / 300 =
    // 341.33, cut to 341. The larger size is kept as it is. It comes last on purpose for the code
    // below, which relies on its 2 to 1 shape.
    for (const Size& s : {Size{300, 200, 512, 341}, Size{800, 400, 800, 400}}) {
        imageRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        imageRect->SetSizeDelta({s.w, s.h});
        p->GenerateTargetTexture();
        EXPECT_EQ(p->targetTexture->Width(), s.tw);
        EXPECT_EQ(p->targetTexture->Height(), s.th);
    }
    // 800 x 400: the camera's aspect is 2.
    struct Fit {
        engine::Vector3 size;
        float expected;
    };
    // The expected sizes are 0.5 * (3 + 0.5) = 1.75 for the tall box and 0.5 * 5 / 2 = 1.25 for
    // the flat one, where the aspect of 2 divides the whole sum.
    for (const Fit& f : {Fit{{1, 3, 1}, 0.5f * (3 + 1 / 2.0f)}, Fit{{2, 1, 4}, 0.5f * (4 + 1) / 2.0f}}) {
        p->size = f.size;
        // The box's size was changed directly on the field, so the data is marked dirty to have
        // the item built again.
        p->MarkDirty(ItemPreviewFlags::Data);
        p->Show(true);
        ASSERT_TRUE(StepUntil([&] { return p->defaultCameraSize > 0 && p->currentCameraSize == 0.5f; }));
        EXPECT_NEAR(p->defaultCameraSize, f.expected, 1e-3f);
        EXPECT_NEAR(p->targetCamera->orthographicSize, f.expected, 1e-3f);
        const float fitted = p->defaultCameraSize;
        struct Scroll {
            float y, factor;
        };
        // The rows run without a reset in between. Negative scrolling widens the view and positive
        // narrows it; -6 and the further -3 both end at 1.2 times the fitted size, the widest
        // view.
        for (const Scroll& s : {Scroll{-1, 1.02f}, Scroll{2, 0.93f}, Scroll{-6, 1.2f}, Scroll{-3, 1.2f}}) {
            p->OnScroll(s.y);
            EXPECT_NEAR(p->targetCamera->orthographicSize, s.factor * fitted, 1e-3f) << s.y;
        }
        // Cleared so that the next round's wait cannot be satisfied by this box's fit.
        p->defaultCameraSize = 0;
    }
    p->itemRarity = "Legendary";
    p->SetRarity();
    EXPECT_TRUE(p->itemRarityVFX);
    EXPECT_EQ(p->itemRarityVFX->GetTransform().GetSiblingIndex(), 0) << "behind the render";
    p->itemRarity = "None";
    p->SetRarity();
    EXPECT_FALSE(p->itemRarityVFX);

    bool failed = false;
    p->SetOnFailedToCreateItem([&] { failed = true; });
    p->fail = true;
    p->Show(true);
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    EXPECT_EQ(p->GetCanvasGroup()->GetAlpha(), 0.0f) << "the panel stays invisible";

    // Showing again within 2 s of a hide keeps the new texture.
    p->Hide(true);
    // One second here and 1.5 seconds after the second Show make 2.5 seconds since the hide. A
    // release still pending from that hide would have struck by then and changed the texture.
    e.StepFrames(60, 1.0f / 60);
    p->Show(true);
    auto kept = p->targetTexture;
    e.StepFrames(90, 1.0f / 60);
    EXPECT_EQ(p->targetTexture, kept);
}

TEST_F(Previews, OutfitGenderAndBackpackTurns) {
    auto* o = Take<OutfitPreview>("Outfit");
    ASSERT_NE(o, nullptr);
    auto record = [](G g) {
        auto c = std::make_shared<DataCosmetic>();
        c->gender = g;
        return std::shared_ptr<const DataCosmetic>(c);
    };
    struct Case {
        std::vector<G> pieces;
        G expected;
    };
    UserService::Instance();
    // Male and female pieces are counted against each other and Any counts for neither, so the
    // first row is 2 to 1 for female. With no such pieces, or with a tie, the user's own body
    // gender decides.
    const Case cases[] = {
        {{G::Female, G::Female, G::Male, G::Any, G::Any, G::Any}, G::Female},
        {{G::Male, G::Monster}, G::Male},
        {{G::Any, G::Any}, UserService::Instance()->GetBodyGender()},
        {{G::Male, G::Female}, UserService::Instance()->GetBodyGender()},
    };
    for (const Case& c : cases) {
        // Every outfit starts with a null entry, so the size check below also proves that empty
        // entries are dropped.
        std::vector<std::shared_ptr<const DataCosmetic>> items{nullptr};
        for (G g : c.pieces) items.push_back(record(g));
        o->SetOutfitData(items);
        EXPECT_EQ(o->currentGender, c.expected);
        EXPECT_EQ(o->outfit.size(), c.pieces.size()) << "empty entries removed";
    }

    engine::LogCapture log;
    auto* c = Take<CosmeticPreview>("Cosmetic");
    auto* t = Take<ThumbnailPreview>("Thumbnail");
    // Both previews get the same backpack, so the different turn comes from the kind of preview
    // and not from the item.
    c->SetCosmeticData(Cosmetic(6001), "");
    t->SetCosmeticData(Cosmetic(6001), "");
    c->Show(true);
    t->Show(true);
    ASSERT_TRUE(StepUntil([&] { return c->itemPreviewGO && t->itemPreviewGO; }));
    EXPECT_NEAR(c->itemParent->EulerAngles().y, 180, 1e-2f) << "the backpack's back faces the viewer";
    EXPECT_NEAR(t->itemParent->EulerAngles().y, 0, 1e-2f) << "the thumbnail shows its front";

    bool failed = false;
    c->SetOnFailedToCreateItem([&] { failed = true; });
    auto missing = std::make_shared<DataCosmetic>();
    missing->type = T::Hat;
    missing->internalName = "HatNowhere";
    // This preview is already shown, so new data alone must start another creation, and its
    // failure must reach the callback without a second Show.
    c->SetCosmeticData(missing, "");
    ASSERT_TRUE(StepUntil([&] { return failed; }));
    EXPECT_TRUE(log.Contains("Equippement object not found: Prefabs/Character/Hat/HatNowhere"));
}

}  // namespace
