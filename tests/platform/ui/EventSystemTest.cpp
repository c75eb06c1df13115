/*
 * Checks which object receives each pointer event, and in what order, when scripted mouse input
 * runs through the event system. Elements carry a recorder that writes its object's name and the
 * event into one log shared by the scene, so a single list shows the order across objects. A test
 * queues mouse input, steps one frame and compares that frame's log with the expected list.
 * Raycasts are also queried directly, to see what lies under a point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/UiTestKit.h"

using engine::Vector2;

namespace {

// Logs every pointer event it receives as "Name:event".
class Recorder : public engine::Component,
                 public ui::IPointerEnterHandler,
                 public ui::IPointerExitHandler,
                 public ui::IPointerDownHandler,
                 public ui::IPointerUpHandler,
                 public ui::IPointerClickHandler,
                 public ui::IBeginDragHandler,
                 public ui::IDragHandler,
                 public ui::IEndDragHandler,
                 public ui::IDropHandler,
                 public ui::IScrollHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(ui::PointerEventData&) override { Log("enter"); }
    void OnPointerExit(ui::PointerEventData&) override { Log("exit"); }
    void OnPointerDown(ui::PointerEventData& e) override { Log("down", &e); }
    void OnPointerUp(ui::PointerEventData& e) override { Log("up", &e); }
    void OnPointerClick(ui::PointerEventData& e) override { Log("click", &e); }
    void OnBeginDrag(ui::PointerEventData&) override { Log("begindrag"); }
    void OnDrag(ui::PointerEventData&) override { Log("drag"); }
    void OnEndDrag(ui::PointerEventData&) override { Log("enddrag"); }
    void OnDrop(ui::PointerEventData&) override { Log("drop"); }
    void OnScroll(ui::PointerEventData& e) override {
        // The amount is cut to a whole number, so a delta of 3 logs "scroll3".
        Log("scroll" + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }

private:
    // Left-button events stay short, as in "A:down". For another button the line also gives
    // button, pointer id and position, as in "Parent:down(b1 id-2 at 30,40)". Only down, up and
    // click pass the event along, so the other lines never carry this detail.
    void Log(const std::string& what, const ui::PointerEventData* e = nullptr) {
        std::string line = GetGameObject().Name() + ":" + what;
        if (e && e->button != ui::PointerEventData::InputButton::Left)
            line += "(b" + std::to_string(static_cast<int>(e->button)) + " id" + std::to_string(e->pointerId) + " at " +
                    std::to_string(static_cast<int>(e->position.x)) + "," +
                    std::to_string(static_cast<int>(e->position.y)) + ")";
        log_->push_back(line);
    }
    std::vector<std::string>* log_;
};

// One engine, one canvas and one log for a test. The engine is declared before the script, which
// is built from the current input.
struct Scene {
    engine::Engine e;
    std::vector<std::string> log;
    ui::Canvas* canvas = nullptr;
    input::ScriptedInput script;

    Scene() : script(input::Input::Current()) {
        testsupport::InstallUi(e, 320, 240);
        canvas = testsupport::MakeCanvas(e);
    }
    // Positions are relative to the parent, or to the canvas when none is given. Passing false for
    // recorded gives an element that can be hit but has no handler of its own.
    ui::Image* Element(const std::string& name, float x, float y, float w, float h, engine::Transform* parent = nullptr,
                       bool recorded = true) {
        auto* img =
            testsupport::MakeImage(parent ? *parent : canvas->GetTransform(), name, x, y, w, h, engine::Color::White());
        if (recorded) img->GetGameObject().AddComponent<Recorder>(&log);
        return img;
    }
    std::vector<std::string> Frame() {
        // Clearing first means the returned copy holds this frame's events only; anything logged
        // before the step is lost.
        log.clear();
        e.Step(1.0f / 60);
        return log;
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(EventSystemTest, EnterDragAndReleaseAcrossElements) {
    Scene s;
    s.Element("A", 0, 0, 100, 100);
    s.Element("B", 150, 0, 100, 100);
    s.script.MoveMouse({50, 50});
    EXPECT_EQ(s.Frame(), (Log{"A:enter"}));
    s.script.MouseDown(0, {50, 50});
    EXPECT_EQ(s.Frame(), (Log{"A:down"}));
    // Under the drag threshold: no drag yet.
    s.script.MoveMouse({55, 50});
    EXPECT_EQ(s.Frame(), (Log{}));
    s.script.MoveMouse({200, 50});
    // Hover is settled before the drag starts: exit and enter come first, then begindrag and the
    // first drag together in the same frame.
    EXPECT_EQ(s.Frame(), (Log{"A:exit", "B:enter", "A:begindrag", "A:drag"}));
    s.script.MoveMouse({210, 50});
    // The drag stays with A, where the press began, although the pointer is now over B.
    EXPECT_EQ(s.Frame(), (Log{"A:drag"}));
    // Released over B: A gets up and end drag, B gets the drop, nobody a click.
    s.script.MouseUp(0, {210, 50});
    EXPECT_EQ(s.Frame(), (Log{"A:up", "B:drop", "A:enddrag"}));
    s.script.MoveMouse({300, 200});
    EXPECT_EQ(s.Frame(), (Log{"B:exit"}));
}

TEST(EventSystemTest, ClicksBubbleToTheNearestHandlerAndCarryTheButton) {
    Scene s;
    ui::Image* parent = s.Element("Parent", 0, 0, 200, 200);
    // Plain covers (20, 20) and lies on top, but has no recorder, so the events must climb to
    // Parent.
    s.Element("Plain", 10, 10, 50, 50, &parent->GetTransform(), false);
    s.script.MouseDown(0, {20, 20});
    // No move came before this press, so down is delivered ahead of enter.
    EXPECT_EQ(s.Frame(), (Log{"Parent:down", "Parent:enter"}));
    s.script.MouseUp(0, {20, 20});
    EXPECT_EQ(s.Frame(), (Log{"Parent:up", "Parent:click"}));
    // Right button: the event says which button, which pointer and where.
    s.script.MouseDown(1, {30, 40}).MouseUp(1, {30, 40});
    EXPECT_EQ(s.Frame(),
              (Log{"Parent:down(b1 id-2 at 30,40)", "Parent:up(b1 id-2 at 30,40)", "Parent:click(b1 id-2 at 30,40)"}));
    s.script.Scroll({0, 3});
    EXPECT_EQ(s.Frame(), (Log{"Parent:scroll3"}));
    // Press on the parent, release off it: the move drags, and there is no click.
    s.script.MouseDown(0, {20, 20});
    s.Frame();
    // The release carries a new position, so the frame first handles the movement, which is past
    // the drag threshold. Nothing lies at (250, 220), so there is no drop.
    s.script.MouseUp(0, {250, 220});
    EXPECT_EQ(s.Frame(), (Log{"Parent:exit", "Parent:begindrag", "Parent:drag", "Parent:up", "Parent:enddrag"}));
}

TEST(EventSystemTest, RaycastTargetOffAndAlphaThresholdLetPointsThrough) {
    Scene s;
    s.Element("Back", 0, 0, 200, 200);
    ui::Image* cover = s.Element("Cover", 0, 0, 100, 100);
    // A sprite whose left half is transparent.
    auto tex = std::make_shared<render::Texture>(2, 1);
    // Only the alpha differs between the two texels. Shaped spans x 100 to 200, so x 125 falls on
    // the clear texel and x 175 on the opaque one.
    tex->Set(0, 0, {255, 255, 255, 0});
    tex->Set(1, 0, {255, 255, 255, 255});
    ui::Image* shaped = s.Element("Shaped", 100, 100, 100, 100);
    shaped->sprite = render::Sprite::FromTexture(tex);
    // A point counts as a hit only where the sprite is opaque enough: alpha 0 is below 0.5 and
    // lets the point through to Back.
    shaped->alphaHitTestMinimumThreshold = 0.5f;
    auto* es = ui::EventSystem::Current();
    ASSERT_NE(es, nullptr);
    s.Frame();

    struct Case {
        const char* name;
        Vector2 at;
        const char* top;  // "" for nothing
    };
    const Case before[] = {
        {"cover on top", {50, 50}, "Cover"},
        {"shaped, opaque half", {175, 150}, "Shaped"},
        {"shaped, transparent half", {125, 150}, "Back"},
        {"outside all", {250, 220}, ""},
    };
    for (const auto& c : before) {
        auto hits = es->RaycastAll(c.at);
        // The hits are ordered topmost first, so the front one is what a pointer would touch; no
        // hits is written as an empty name.
        std::string top = hits.empty() ? "" : hits.front().gameObject->Name();
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(es->IsPointerOverUI(c.at), !hits.empty()) << c.name;
    }
    cover->raycastTarget = false;
    auto hits = es->RaycastAll({50, 50});
    // Cover is still drawn above Back but has left the list altogether, rather than moving down in
    // it.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits.front().gameObject->Name(), "Back");
    s.script.MouseDown(0, {50, 50}).MouseUp(0, {50, 50});
    // Cover was entered in the one earlier frame, when it still took raycasts. It gets its exit
    // now, because the pointer is over Back instead.
    EXPECT_EQ(s.Frame(), (Log{"Back:down", "Cover:exit", "Back:enter", "Back:up", "Back:click"}));
    EXPECT_TRUE(es->IsPointerOverGameObject());

    // A canvas group that does not block raycasts hides its whole subtree from them.
    auto* group = s.canvas->GetGameObject().AddComponent<ui::CanvasGroup>();
    // The group sits on the canvas object, so every element of the scene is below it. No frame is
    // stepped before the query: the flag counts at once.
    group->blocksRaycasts = false;
    EXPECT_FALSE(es->IsPointerOverUI({50, 50}));
}
