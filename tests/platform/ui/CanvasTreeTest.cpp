// A canvas keeps the part of its hierarchy that holds UI parts between frames: every change of
// the hierarchy or of the parts must still show in what it draws and hits.
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "tests/support/UiTestKit.h"

namespace {

// Names of the graphics in the order the canvas draws them, with their canvas-group alpha when
// it is not 1.
std::vector<std::string> Drawn(ui::Canvas& canvas) {
    std::vector<std::string> out;
    for (const auto& entry : canvas.CollectGraphics()) {
        std::string name = entry.graphic->GetGameObject().Name();
        // std::to_string prints six decimals, and keeping four characters turns 0.500000 into
        // 0.50.
        if (entry.alpha != 1) name += "@" + std::to_string(entry.alpha).substr(0, 4);
        out.push_back(name);
    }
    return out;
}

// The same found by a search of the live hierarchy, without the canvas.
std::vector<std::string> Searched(ui::Canvas& canvas) {
    // Builds labels in the same form as Drawn, so the two lists can be compared directly. The
    // alpha comes from walking the live groups instead of from the canvas's entries, and disabled
    // graphics are filtered out here.
    std::vector<std::string> out;
    for (ui::Graphic* g : canvas.GetGameObject().GetComponentsInChildren<ui::Graphic>())
        if (g->Enabled()) {
            std::string name = g->GetGameObject().Name();
            const float alpha = ui::CanvasGroup::EffectiveAlpha(g->GetGameObject());
            if (alpha != 1) name += "@" + std::to_string(alpha).substr(0, 4);
            out.push_back(name);
        }
    return out;
}

}  // namespace

TEST(CanvasTreeTest, DrawnGraphicsFollowEveryChangeOfTheHierarchyAndItsParts) {
    engine::Engine e;
    testsupport::InstallUi(e, 200, 100);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    engine::Transform& root = canvas->GetTransform();
    testsupport::MakeImage(root, "A", 0, 0, 10, 10, engine::Color::Red());
    // A deep branch without any UI part (like a model's bones), and one outside the canvas.
    engine::Transform* bare = &testsupport::MakeRect(root, "Bare", 0, 0, 10, 10)->GetTransform();
    engine::Transform* bone = bare;
    // Each pass hangs a new object under the last, so bone ends on Bone4, five levels below Bare.
    for (int i = 0; i < 5; ++i) bone = &engine::GameObject::Create("Bone" + std::to_string(i), bone)->GetTransform();
    // This object starts without a rect transform or any other UI part, and stands between Bare
    // and B. It later takes in a branch that does hold a graphic.
    engine::GameObject* plain = engine::GameObject::Create("Plain", &root);
    engine::GameObject* outside = e.CreateObject("Outside");
    // The image lies outside the canvas, so O must be missing from the first list and appear only
    // once its parent is moved in.
    testsupport::MakeImage(outside->GetTransform(), "O", 0, 0, 10, 10, engine::Color::Green());
    testsupport::MakeImage(root, "B", 0, 0, 10, 10, engine::Color::Blue());
    // The path is looked up when a change is applied, not when the table is built, so a lookup
    // follows earlier moves. A and B must not be looked up after the change that destroys them.
    auto find = [&](const std::string& path) { return canvas->GetTransform().Find(path); };

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> drawn;
    };
    // The changes build on each other in one scene, so each list is the result of all rows so far,
    // and adding or moving a row alters what later rows expect. For example, moving A to index 2
    // gives the order B, Bare, A, Plain, which puts A between Bone4 and O.
    const std::vector<Change> changes = {
        {"as built", [] {}, {"A", "B"}},
        {"a graphic deep in the bare branch",
         [&] { bone->GetGameObject().AddComponent<ui::Image>(); },
         {"A", "Bone4", "B"}},
        {"a group on a bare ancestor",
         [&] { bare->GetGameObject().AddComponent<ui::CanvasGroup>()->alpha = 0.5f; },
         {"A", "Bone4@0.50", "B"}},
        {"a branch with a graphic moved in",
         [&] { outside->GetTransform().SetParent(&plain->GetTransform()); },
         {"A", "Bone4@0.50", "O", "B"}},
        {"siblings reordered", [&] { find("B")->SetAsFirstSibling(); }, {"B", "A", "Bone4@0.50", "O"}},
        {"a sibling moved to the middle", [&] { find("A")->SetSiblingIndex(2); }, {"B", "Bone4@0.50", "A", "O"}},
        {"the plain object gets a rect transform",
         [&] { plain->AddComponent<ui::RectTransform>(); },
         {"B", "Bone4@0.50", "A", "O"}},
        {"a branch deactivated", [&] { bare->GetGameObject().SetActive(false); }, {"B", "A", "O"}},
        {"and activated again", [&] { bare->GetGameObject().SetActive(true); }, {"B", "Bone4@0.50", "A", "O"}},
        {"a graphic disabled",
         [&] { find("A")->GetGameObject().GetComponent<ui::Image>()->SetEnabled(false); },
         {"B", "Bone4@0.50", "O"}},
        {"a graphic component destroyed",
         [&] { e.Destroy(find("A")->GetGameObject().GetComponent<ui::Image>()); },
         {"B", "Bone4@0.50", "O"}},
        {"an object with a graphic destroyed", [&] { e.Destroy(&find("B")->GetGameObject()); }, {"Bone4@0.50", "O"}},
        {"new objects with graphics under a graphic",
         [&] {
             // Both images go under Bone4, which has a graphic of its own. A parent is drawn
             // before its children, and the group on Bare reaches down to them, hence 0.50 on
             // each.
             for (const char* name : {"N1", "N2"})
                 testsupport::MakeImage(*bone, name, 0, 0, 5, 5, engine::Color::Red());
         },
         {"Bone4@0.50", "N1@0.50", "N2@0.50", "O"}},
        {"the group destroyed",
         [&] { e.Destroy(bare->GetGameObject().GetComponent<ui::CanvasGroup>()); },
         {"Bone4", "N1", "N2", "O"}},
        {"a branch moved out of the canvas", [&] { bone->SetParent(nullptr); }, {"O"}},
        {"the whole bare branch destroyed", [&] { e.Destroy(&bare->GetGameObject()); }, {"O"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // A frame passes after every change, so the tree kept by the canvas has to hold up across
        // frames and not just straight after it is built.
        e.Step(1.0f / 60);
        EXPECT_EQ(Drawn(*canvas), change.drawn);
        // The table fixes the right answer, and the search confirms it from the live hierarchy.
        // Drawn is also called a second time with nothing changed, so collecting again must give
        // the same list.
        EXPECT_EQ(Drawn(*canvas), Searched(*canvas));
    }
}
