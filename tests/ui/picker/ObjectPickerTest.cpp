/*
 * Runs a picker built from its registered templates and checks how it lays out previews, reuses
 * them and closes. The setters just record the new state; the next frame creates, removes and
 * places the previews and sizes the content and the panel, so a Frame call separates a setter from
 * its checks. Closing destroys the picker, which the tests watch through a Ref that turns false
 * once its object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/picker/ObjectPicker.h"
#include "ui/picker/ObjectPickerTemplates.h"

using engine::Engine;
using engine::Ref;
using engine::Vector2;

namespace {

struct ObjectPickerTest : ::testing::Test {
    Engine e;
    ObjectPicker* picker = nullptr;

    void SetUp() override {
        // The templates have to be registered before the picker is built from them.
        ObjectPickerTemplates::Register(e);
        picker = ObjectPickerTemplates::BuildPicker(nullptr);
    }
    void Frame() { e.Step(1.0f / 60); }
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> out;
        for (auto& p : picker->pickablePreviews) out.push_back(p->AnchoredPosition());
        return out;
    }
    static std::vector<std::string> Items(int n) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) v.push_back("item" + std::to_string(i));
        return v;
    }
};

TEST_F(ObjectPickerTest, WrapsRowsAndSizesContentAndPanel) {
    ASSERT_TRUE(picker->contentRect);
    ASSERT_TRUE(picker->blockerButton);
    ASSERT_TRUE(picker->previewPrefab);
    std::vector<std::string> rendered;
    picker->SetPreviewRenderer([&](const std::string& item, ui::RectTransform*) { rendered.push_back(item); });
    picker->SetPickables(Items(5));
    EXPECT_TRUE(picker->pickablePreviews.empty());  // setters only mark
    Frame();
    EXPECT_EQ(rendered, Items(5));
    // Previews are 70 apart in both directions: x runs 15, 85, 155, 225, and the fifth goes back
    // to 15 one row down, at -85. With the pivot at (0, 1) these are top-left corners, and y is
    // negative because it points up.
    const std::vector<Vector2> expected = {{15, -15}, {85, -15}, {155, -15}, {225, -15}, {15, -85}};
    EXPECT_EQ(Positions(), expected);
    EXPECT_EQ(picker->pickablePreviews[0]->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(picker->contentRect->SizeDelta(), (Vector2{300, 160}));
    EXPECT_EQ(picker->pickerRect->SizeDelta(), (Vector2{300, 160}));

    // Taller than the limit: the panel stops at maxHeight, the content scrolls.
    picker->SetMaxHeight(100);
    Frame();
    EXPECT_EQ(picker->contentRect->SizeDelta(), (Vector2{300, 160}));
    EXPECT_EQ(picker->pickerRect->SizeDelta(), (Vector2{300, 100}));

    picker->SetPickables({});
    Frame();
    EXPECT_TRUE(picker->pickablePreviews.empty());
    // An empty list still leaves a content size of 5 x 15, not zero.
    EXPECT_EQ(picker->contentRect->SizeDelta(), (Vector2{5, 15}));
    EXPECT_EQ(picker->pickerRect->SizeDelta(), (Vector2{5, 15}));
}

TEST_F(ObjectPickerTest, WidePreviewStartsANewRowEvenFirst) {
    // The renderer may resize the preview it is given, and the layout uses that new size. A
    // preview 400 wide does not fit the row, so it wraps even as the first item and leaves the top
    // row empty, at y = -85 instead of -15.
    picker->SetPreviewRenderer([](const std::string&, ui::RectTransform* p) { p->SetSizeDelta({400, 60}); });
    picker->SetPickables(Items(1));
    Frame();
    EXPECT_EQ(Positions(), (std::vector<Vector2>{{15, -85}}));
    EXPECT_EQ(picker->contentRect->SizeDelta(), (Vector2{320, 160}));
}

TEST_F(ObjectPickerTest, ShrinkKeepsPreviewsNewTemplateRebuildsThemAndTapsReportTheCurrentItem) {
    std::vector<std::string> picked;
    picker->SetOnPicked([&](const std::string& item) { picked.push_back(item); });
    picker->SetPickables(Items(5));
    Frame();
    // This is a copy because the picker changes its own list; the copied Refs tell a reused
    // preview from a destroyed one.
    std::vector<Ref<ui::RectTransform>> before = picker->pickablePreviews;
    picker->SetPickables({"a", "b", "c"});
    Frame();
    ASSERT_EQ(picker->pickablePreviews.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(picker->pickablePreviews[i].Get(), before[i].Get());
    EXPECT_FALSE(before[3]);
    EXPECT_FALSE(before[4]);

    picker->SetPreviewPrefab(AssetManager::Instance()->GetAsset<PrefabAsset>(ObjectPicker::kPreviewTemplate));
    Frame();
    ASSERT_EQ(picker->pickablePreviews.size(), 3u);
    // A new template cannot be applied to existing previews, so even the three that survived the
    // shrink are replaced.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(before[i]);

    // A reused preview reports the item it shows now.
    picker->SetPickables({"x", "y", "z"});
    Frame();
    // The Ref is taken before the press because the raw picker pointer must not be used after it.
    Ref<ObjectPicker> alive(picker);
    picker->pickablePreviews[1]->GetGameObject().GetComponent<ui::Button>()->Press();
    EXPECT_EQ(picked, (std::vector<std::string>{"y"}));
    EXPECT_FALSE(alive);  // a pick hides and destroys the picker at once
}

TEST_F(ObjectPickerTest, BlockerClosesWithoutAChoiceAfterTheAnimation) {
    int picks = 0;
    picker->SetOnPicked([&](const std::string&) { ++picks; });
    picker->shouldAnimate = true;
    picker->animationDuration = 0.25f;
    picker->SetPickables(Items(2));
    Frame();
    Ref<ObjectPicker> alive(picker);
    picker->blockerButton->Press();
    EXPECT_TRUE(alive);
    // The steps fall on both sides of the 0.25 s animation: 0.2 s leaves the picker alive, and 0.1
    // s more ends it.
    e.StepFrames(10, 0.02f);  // 0.2 s
    EXPECT_TRUE(alive);
    e.StepFrames(5, 0.02f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(picks, 0);
}

TEST_F(ObjectPickerTest, MissingTemplateShowsNothingAndDoesNotCrash) {
    picker->SetPreviewPrefab(nullptr);
    picker->SetPickables(Items(3));
    Frame();
    EXPECT_TRUE(picker->pickablePreviews.empty());
    // Without a template the content has the same size as for an empty list, although three items
    // are set.
    EXPECT_EQ(picker->contentRect->SizeDelta(), (Vector2{5, 15}));
}

}  // namespace
