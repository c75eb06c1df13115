/*
 * Measures the shown UI in screen pixels and returns one line of text per layout fault.
 * CheckLayout first finds the header, then gathers the controls a pointer can reach, cut to what
 * the masks above them leave visible, and compares these with the screen, the header and each
 * other. After that it gathers the badges and holds every shown text against badges, controls and
 * its own rect. The object tree decides which overlaps are meant: an object may cover its own
 * ancestors and descendants.
 */
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScreenBoxes.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace testsupport {
namespace {

using Box = PixelBox;

Box ScreenBox(const ui::RectTransform& rt) { return CornersBox(rt.GetWorldCorners()); }

// The walk starts at the child itself, so an object counts as being under itself.
bool IsUnder(const engine::GameObject& child, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &child.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

// A row of an open drop-down list, which is drawn over the fields below the drop-down.
bool InOpenList(const engine::GameObject& g) {
    for (const engine::Transform* t = &g.GetTransform(); t; t = t->Parent())
        if (t->GetGameObject().Name() == "DropdownList") return true;
    return false;
}

// The part of a rect left visible by the masks above it.
std::optional<Box> VisibleBox(const ui::RectTransform& rt) {
    Box b = ScreenBox(rt);
    // Starts at the parent, so a mask on the object itself does not cut its own box. A box from 0
    // to 100 below a mask from 40 to 200 keeps 40 to 100, and each further mask can just narrow
    // it.
    for (engine::Transform* t = rt.GetTransform().Parent(); t; t = t->Parent()) {
        engine::GameObject& g = t->GetGameObject();
        auto* mask = g.GetComponent<ui::RectMask2D>();
        auto* shaped = g.GetComponent<ui::Mask>();
        auto* rect = g.GetComponent<ui::RectTransform>();
        // A disabled mask cuts nothing, and one without a rect has no box to cut with.
        if (((mask && mask->Enabled()) || (shaped && shaped->Enabled())) && rect) b = b.Intersect(ScreenBox(*rect));
    }
    if (b.Empty()) return std::nullopt;
    return b;
}

// A control that passed the reachability tests, with its box after the cut by masks.
struct Control {
    engine::GameObject* object;
    Box box;
};

// The box the text's lines take inside its rect, by its alignment, in screen pixels.
Box TextBox(const ui::RectTransform& rt, const ui::Text& text) {
    const Box r = ScreenBox(rt);
    const engine::Vector2 size = rt.Size();
    // Pixels per UI unit on each axis; a rect without size uses 1 to avoid dividing by zero. A
    // rect 200 units wide on 100 pixels gives 0.5, so a line of 120 units takes 60 pixels.
    const float sx = size.x > 0 ? (r.x1 - r.x0) / size.x : 1, sy = size.y > 0 ? (r.y1 - r.y0) / size.y : 1;
    // Lines larger than the rect are cut to it here; the overflow is reported by the fit check,
    // which uses the uncut sizes.
    const float w = std::min(text.RenderedWidth() * sx, r.x1 - r.x0),
                h = std::min(text.RenderedHeight() * sy, r.y1 - r.y0);
    const int a = static_cast<int>(text.alignment);
    // The alignment counts through the columns row by row: 5 gives column 2 and row 1, the right
    // of the middle row.
    const int column = a % 3, row = a / 3;  // left/centre/right; upper/middle/lower
    // Centred lines of 60 pixels in a rect from 100 to 300 start at (100 + 300 - 60) / 2 = 170.
    const float x0 = column == 0 ? r.x0 : column == 1 ? (r.x0 + r.x1 - w) / 2 : r.x1 - w;
    const float y0 = row == 2 ? r.y0 : row == 1 ? (r.y0 + r.y1 - h) / 2 : r.y1 - h;  // y grows upward
    return {x0, y0, x0 + w, y0 + h};
}

// The shown box of a notification badge ("Container" of an object named "...Notifications").
bool IsBadge(const engine::GameObject& g) {
    if (g.Name() != "Container") return false;
    const engine::GameObject* parent = g.ParentObject();
    if (!parent) return false;
    const std::string& name = parent->Name();
    const std::string suffix = "Notifications";
    // The length is compared first, as the subtraction would wrap around on a name shorter than
    // the suffix.
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Px(const Box& b) {
    std::ostringstream out;
    out << "[" << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "]";
    return out.str();
}

}  // namespace

std::vector<std::string> CheckLayout(engine::Engine& e, const LayoutCheckOptions& options) {
    std::vector<std::string> faults;
    const Box screen{0, 0, static_cast<float>(options.width), static_cast<float>(options.height)};
    ui::EventSystem* events = ui::EventSystem::Current();

    engine::GameObject* header = nullptr;
    std::optional<Box> headerBox;
    // When several active objects bear the header's name, the last one found is used; when none
    // does, the header check is left out.
    for (auto* rt : e.FindObjectsOfType<ui::RectTransform>()) {
        engine::GameObject& g = rt->GetGameObject();
        if (g.Name() == options.headerName && g.ActiveInHierarchy()) {
            header = &g;
            headerBox = ScreenBox(*rt);
        }
    }

    std::vector<Control> controls;
    for (auto* s : e.FindObjectsOfType<ui::Selectable>()) {
        engine::GameObject& g = s->GetGameObject();
        if (!s->IsActiveAndEnabled() || !s->IsInteractable()) continue;
        // An object that lets the pointer through or is faded out to almost nothing cannot be
        // clicked, so it cannot be in the way of another control.
        if (!ui::CanvasGroup::AllowsRaycasts(g) || ui::CanvasGroup::EffectiveAlpha(g) <= 0.01f) continue;
        auto* rt = g.GetComponent<ui::RectTransform>();
        if (!rt) continue;
        std::optional<Box> box = VisibleBox(*rt);
        if (!box) continue;
        // Reachable: the topmost element at its centre belongs to it.
        if (events) {
            auto hits = events->RaycastAll({(box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2});
            // The hit may be a child, such as a label on a button, and still counts for the
            // control. Without an event system this test is left out and covered controls stay in
            // the list.
            if (hits.empty() || !hits.front().gameObject.Get() || !IsUnder(*hits.front().gameObject.Get(), g)) continue;
        }
        controls.push_back({&g, *box});
    }

    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        // Half a pixel of tolerance absorbs rounding: on a screen 1920 wide an edge at 1920.4
        // passes and one at 1920.6 is reported.
        if (a.box.x0 < screen.x0 - 0.5f || a.box.y0 < screen.y0 - 0.5f || a.box.x1 > screen.x1 + 0.5f ||
            a.box.y1 > screen.y1 + 0.5f)
            faults.push_back("off screen: " + ObjectPath(*a.object) + " " + Px(a.box));
        if (header && headerBox && !IsUnder(*a.object, *header) && !a.box.Intersect(*headerBox).Empty())
            faults.push_back("under the header: " + ObjectPath(*a.object) + " " + Px(a.box));
        // Starting after i takes each pair once and never compares a control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            // A control nested in another lies on it by construction.
            if (IsUnder(*a.object, *b.object) || IsUnder(*b.object, *a.object)) continue;
            if (InOpenList(*a.object) || InOpenList(*b.object)) continue;
            if (!a.box.Intersect(b.box).Empty())
                faults.push_back("overlap: " + ObjectPath(*a.object) + " " + Px(a.box) + " and " +
                                 ObjectPath(*b.object) + " " + Px(b.box));
        }
    }

    // Gathered before the texts, as each text is compared with all of them.
    std::vector<std::pair<engine::GameObject*, Box>> badges;
    for (auto* rt : e.FindObjectsOfType<ui::RectTransform>()) {
        engine::GameObject& g = rt->GetGameObject();
        if (!g.ActiveInHierarchy() || !IsBadge(g) || ui::CanvasGroup::EffectiveAlpha(g) <= 0.01f) continue;
        if (std::optional<Box> box = VisibleBox(*rt)) badges.emplace_back(&g, *box);
    }

    for (auto* text : e.FindObjectsOfType<ui::Text>()) {
        engine::GameObject& g = text->GetGameObject();
        if (!text->IsActiveAndEnabled() || text->GetText().empty() || text->color.a <= 0.01f) continue;
        if (ui::CanvasGroup::EffectiveAlpha(g) <= 0.01f) continue;
        auto* rt = g.GetComponent<ui::RectTransform>();
        // A text wholly cut away by masks is skipped. A partly cut one is judged by the full box
        // of its lines.
        if (!rt || !VisibleBox(*rt)) continue;
        const Box lines = TextBox(*rt, *text);
        for (const auto& [badge, box] : badges) {
            // The number shown in a badge is part of it, not covered by it.
            if (IsUnder(g, *badge)) continue;
            if (!lines.Intersect(box).Empty())
                faults.push_back("badge over text: " + ObjectPath(*badge) + " " + Px(box) + " covers " + ObjectPath(g) +
                                 " \"" + text->GetText() + "\" " + Px(lines));
        }
        // A control cutting into a text it is not part of hides letters or a click. A text wholly
        // on a control (a card's name on its click area) is meant; a text is left out when the
        // topmost element at its centre is not one it lies on (a popup or a control covers it).
        engine::GameObject* top = nullptr;
        if (events) {
            auto hits = events->RaycastAll({(lines.x0 + lines.x1) / 2, (lines.y0 + lines.y1) / 2});
            if (!hits.empty()) top = hits.front().gameObject.Get();
        }
        for (const Control& c : controls) {
            if (IsUnder(g, *c.object) || IsUnder(*c.object, g) || InOpenList(*c.object)) continue;
            // With no hit there is no topmost element to judge by, and the text is still compared.
            if (top && !IsUnder(g, *top)) continue;
            const Box shared = lines.Intersect(c.box);
            // Wholly on means the shared box is the text's box, within half a pixel. For a text
            // from 100 to 200, a control from 90 to 210 passes, while one from 150 to 300 shares
            // 150 to 200 and is reported.
            const bool whollyOn = shared.x0 <= lines.x0 + 0.5f && shared.y0 <= lines.y0 + 0.5f &&
                                  shared.x1 >= lines.x1 - 0.5f && shared.y1 >= lines.y1 - 0.5f;
            if (!shared.Empty() && !whollyOn)
                faults.push_back("control over text: " + ObjectPath(*c.object) + " " + Px(c.box) + " and " +
                                 ObjectPath(g) + " \"" + text->GetText() + "\" " + Px(lines));
        }
        const engine::Vector2 size = rt->Size();
        const float w = text->RenderedWidth(), h = text->RenderedHeight();
        // Compared in UI units, not pixels, so the result does not depend on the screen scale.
        // With a slack of 2, a rect 100 wide accepts a text of 102 and reports 103.
        if (w > size.x + options.textSlack || h > size.y + options.textSlack) {
            std::ostringstream out;
            out << "text does not fit: " << ObjectPath(g) << " \"" << text->GetText() << "\" needs " << w << "x" << h
                << " in " << size.x << "x" << size.y;
            faults.push_back(out.str());
        }
    }
    return faults;
}

// Each fault begins on its own line, and an empty list gives an empty string.
std::string Describe(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

}  // namespace testsupport
