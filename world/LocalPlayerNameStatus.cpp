/*
 * Keeps a player's tag as plain fields and copies them to scene objects. The setters change fields
 * and go through Apply, which sets activity, text and colour of the parts; it skips missing parts,
 * so fields set before Init show up when Init runs it after Build. OnPlayerConfig also starts a
 * routine that measures the name and then places icons and cross. In each late update Follow moves
 * the plate over the followed transform, raised by the steps ComputeStagger finds from a list of
 * tags shared for the frame.
 */
#include "world/LocalPlayerNameStatus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/CameraFacing.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRenderer.h"

namespace {

using Part = LocalPlayerNameStatus::Part;

struct PartLook {
    const char* name;
    bool text;
    bool inGroup;              // a child of the icon group (else of the plate; the cross of the name)
    engine::Vector3 position;  // local units
    engine::Vector2 size;      // sprites only
    engine::Color color;       // sprites only; texts take their colour from the plate's state
    const char* picture;       // sprites drawn from a picture, untinted; the others are plain marks
};

constexpr engine::Color kUntinted{1, 1, 1, 1};

// Indexed by Part, so the rows must keep the enum's order. Name must also come before CrossName,
// because Build hangs the cross on the Name object stored earlier in the same pass. The badge's
// empty colour is a filler that Apply replaces with the player's colour.
constexpr PartLook kLooks[LocalPlayerNameStatus::kPartCount] = {
    {"Name", true, false, {0, 0, 0}, {}, {}, nullptr},
    {"IdBadge", false, true, {0, 0, 0}, {0.4f, 0.4f}, {}, nullptr},
    {"LevelLabel", true, true, {0, 0, 0}, {}, {}, nullptr},
    {"LeaderCrown", false, true, {0, 0.45f, 0}, {0.3f, 0.3f}, kUntinted, "Textures/HUD/Lobby/Crown"},
    {"CrossName", false, false, {0, 0, -0.01f}, {1, 0.08f}, {0.9f, 0.1f, 0.1f, 1}, nullptr},
    {"TurncloakIcon", false, true, {-0.45f, 0, 0}, {0.2f, 0.2f}, kUntinted, "Textures/Characters/NamePlate/Turncloak"},
    {"JesterIcon", false, true, {-0.65f, 0, 0}, {0.2f, 0.2f}, kUntinted, "Textures/Characters/NamePlate/Jester"},
    {"SheriffIcon", false, true, {-0.85f, 0, 0}, {0.2f, 0.2f}, kUntinted, "Textures/Characters/NamePlate/Sheriff"},
    {"ReportIcon", false, true, {-0.56f, 0.09f, 0}, {0.25f, 0.25f}, kUntinted, "Textures/Characters/NamePlate/Report"},
};

// A picture drawn `width` world units wide.
std::shared_ptr<render::Sprite> Sized(const char* path, float width) {
    AssetManager* assets = AssetManager::Instance();
    const auto picture = assets ? assets->GetAsset<render::Sprite>(path) : nullptr;
    if (!picture) return nullptr;
    const engine::Rect& rect = picture->TextureRect();
    // The fourth argument is pixels per world unit: a picture 128 pixels wide at width 0.2 gets
    // 640.
    return render::Sprite::Create(picture->GetTexture(), rect, {0.5f, 0.5f}, rect.width / width, picture->Name());
}

constexpr float kTextLineHeight = 0.35f;
constexpr float kBadgeTextLineHeight = 0.28f;

float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0

// object.GetComponent<T>(), through what it gave last time while that lives.
template <class T>
T* FirstOf(const engine::GameObject& object, engine::Ref<T>& found) {
    if (T* c = found.Get()) return c;
    T* c = object.GetComponent<T>();
    found = c;
    return c;
}

// Every tag made (handles, empty once a tag is gone), and the ones on active objects kept for
// the rest of one frame: every tag staggers against all the others in its late update, and one
// pass over the tags serves them all instead of a search of the scenes.
struct TagsThisFrame {
    std::vector<engine::Ref<LocalPlayerNameStatus>> made;
    int64_t frame = -1;
    std::vector<LocalPlayerNameStatus*> tags;
};

std::vector<LocalPlayerNameStatus*> AllTags(engine::Engine& e) {
    if (!e.InFrame()) return e.FindObjectsOfType<LocalPlayerNameStatus>();
    TagsThisFrame& cache = e.Slot<TagsThisFrame>();
    // The first call of a frame drops dead handles, which makes the unchecked Get() below valid,
    // and builds the list. A tag created or activated later in that frame joins in the next one.
    if (cache.frame != e.GetTime().FrameCount()) {
        cache.frame = e.GetTime().FrameCount();
        std::erase_if(cache.made, [](const engine::Ref<LocalPlayerNameStatus>& t) { return !t.Get(); });
        cache.tags.clear();
        for (const auto& t : cache.made)
            if (t.Get()->GetGameObject().ActiveInHierarchy()) cache.tags.push_back(t.Get());
    }
    return cache.tags;
}

}  // namespace

void LocalPlayerNameStatus::OnCreate() { GetEngine().Slot<TagsThisFrame>().made.emplace_back(this); }

void LocalPlayerNameStatus::Init() {
    Build();
    Apply();
    Follow();
}

// Children are looked up by name before being created, so a second Init reuses them. Positions,
// sizes and pictures from kLooks go only onto objects made here; parts found in the scene keep
// theirs, though Apply recolours them too.
void LocalPlayerNameStatus::Build() {
    engine::Transform* plate = GetTransform().Find(kPlateName);
    if (!plate) {
        plate = &engine::GameObject::Create(kPlateName, &GetTransform())->GetTransform();
        // Faces the game camera; lying flat, read from above, until a camera is there.
        plate->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        plate->GetGameObject().AddComponent<render::CameraFacing>();
    }
    plate_ = &plate->GetGameObject();
    engine::Transform* group = plate->Find(kIconGroupName);
    if (!group) group = &engine::GameObject::Create(kIconGroupName, plate)->GetTransform();
    iconGroup_ = &group->GetGameObject();
    for (int i = 0; i < kPartCount; ++i) {
        const PartLook& look = kLooks[i];
        engine::Transform* parent = look.inGroup ? group : plate;
        if (static_cast<Part>(i) == Part::CrossName)
            if (engine::GameObject* name = parts_[static_cast<int>(Part::Name)].Get()) parent = &name->GetTransform();
        engine::Transform* t = parent->Find(look.name);
        if (!t) {
            engine::GameObject* object = engine::GameObject::Create(look.name, parent);
            t = &object->GetTransform();
            t->SetLocalPosition(look.position);
            if (look.text) {
                object->AddComponent<render::TextRenderer>()->lineHeight = kTextLineHeight;
            } else {
                auto* sprite = object->AddComponent<render::SpriteRenderer>();
                sprite->size = look.size;
                sprite->color = look.color;
                if (look.picture) sprite->sprite = Sized(look.picture, look.size.x);
            }
            if (static_cast<Part>(i) == Part::IdBadge) {
                auto* label = engine::GameObject::Create("IdText", t)->AddComponent<render::TextRenderer>();
                label->lineHeight = kBadgeTextLineHeight;
                label->GetTransform().SetLocalPosition({0, 0, -0.01f});
            }
        }
        parts_[i] = &t->GetGameObject();
        // The part may now be a different object, so what Apply remembered for it is dropped.
        found_[i] = {};
    }
}

// Name, id, badge colour, switches and the received configuration are left alone, so visible parts
// other than the level text stay as they were apart from colour.
void LocalPlayerNameStatus::Reset() {
    nameColor_ = kDefaultNameColor;
    idTextColor_ = engine::Color::White();
    levelText_.clear();
    Apply();
}

// The badge or level label needs just one call; the other parts need configSet_, which a later
// call does not clear. A first call with an empty name and id 3 shows only the badge with 3.
void LocalPlayerNameStatus::OnPlayerConfig(const std::string& name, uint8_t id, engine::Color color, bool isConfigSet) {
    name_ = name;
    idText_ = std::to_string(id);
    id_ = id;
    playerColor_ = color;
    badgeColor_ = color;
    hasConfig_ = true;
    if (!name.empty() && isConfigSet) configSet_ = true;
    Apply();
    // A layout still waiting from an earlier call could apply the old name's width, so it is
    // stopped before a new one starts.
    StopRoutine(layout_);
    layout_ = GetGameObject().ActiveInHierarchy() ? StartRoutine(Layout()) : engine::RoutineHandle{};
}

float LocalPlayerNameStatus::NameWidth() {
    engine::GameObject* name = parts_[static_cast<int>(Part::Name)].Get();
    auto* text = name ? name->GetComponent<render::TextRenderer>() : nullptr;
    if (!text) return 0;
    text->text = name_;
    return text->Measure(render::RenderSystem::Fonts(GetEngine()));
}

// For a name 2 units wide the icon group goes to x = -1.278, and the cross, built 1 by 0.08, is
// scaled to 2 by 0.16.
void LocalPlayerNameStatus::PlaceByWidth(float w) {
    nameWidth_ = w;
    if (engine::GameObject* group = iconGroup_.Get()) group->GetTransform().SetLocalPosition({-0.278f - w / 2, 0, 0});
    if (engine::GameObject* cross = parts_[static_cast<int>(Part::CrossName)].Get())
        cross->GetTransform().SetLocalScale({w, w, 1});
}

// The icons go just before the name and the cross spans it, once the name is laid out.
engine::Routine LocalPlayerNameStatus::Layout() {
    const float w = NameWidth();
    co_await engine::EndOfFrame{};
    PlaceByWidth(w);
    layout_ = {};
}

void LocalPlayerNameStatus::SetRoleProperties(bool isTurncloak, bool isJester, bool isSheriff) {
    nameColor_ = isTurncloak ? COLOR_TURNCLOAK
                 : isJester  ? COLOR_JESTER
                 : isSheriff ? COLOR_SHERIFF
                             : kDefaultNameColor;
    ShowTurncloakIcon(isTurncloak);
    ShowJesterIcon(isJester);
    ShowSheriffIcon(isSheriff);
    Apply();
}

void LocalPlayerNameStatus::Switch(Part part, bool show) {
    switches_[static_cast<int>(part)] = show;
    Apply();
}

// A request before the configuration is dropped, not stored, so the caller has to repeat it
// afterwards.
void LocalPlayerNameStatus::ShowLeaderCrown(bool show) {
    if (configSet_) Switch(Part::LeaderCrown, show);
}
void LocalPlayerNameStatus::ShowCrossName(bool show) { Switch(Part::CrossName, show); }
void LocalPlayerNameStatus::ShowTurncloakIcon(bool show) { Switch(Part::TurncloakIcon, show); }
void LocalPlayerNameStatus::ShowJesterIcon(bool show) { Switch(Part::JesterIcon, show); }
void LocalPlayerNameStatus::ShowSheriffIcon(bool show) { Switch(Part::SheriffIcon, show); }
void LocalPlayerNameStatus::ShowReportIcon(bool show) {
    // The place is chosen from the role switches at this moment, so roles have to be set first; a
    // later role change does not move the icon. The inner x of -0.56 lies among the role icons at
    // -0.45 to -0.85.
    if (show)
        if (engine::GameObject* icon = PartObject(Part::ReportIcon)) {
            const bool roleShowing = switches_[static_cast<int>(Part::TurncloakIcon)] ||
                                     switches_[static_cast<int>(Part::JesterIcon)] ||
                                     switches_[static_cast<int>(Part::SheriffIcon)];
            icon->GetTransform().SetLocalPosition(roleShowing ? kReportIconOuterPosition : kReportIconPosition);
        }
    Switch(Part::ReportIcon, show);
}

void LocalPlayerNameStatus::ShowLevelLabel(bool show) {
    levelMode_ = show;
    Apply();
}

void LocalPlayerNameStatus::UpdateLevelLabel(int level) {
    levelText_ = std::to_string(std::max(0, level));
    Apply();
}

void LocalPlayerNameStatus::UpdateState(bool isDead, bool canSeeGhost, bool isHide) {
    if (!configSet_) return;
    // A dead player depends only on canSeeGhost and a living one only on isHide. The badge and
    // level label do not read stateShown_, so they stay up either way.
    stateShown_ = isDead ? canSeeGhost : !isHide;
    Apply();
}

void LocalPlayerNameStatus::SetAlpha(float alpha) {
    alpha_ = Clamp01(alpha);
    Apply();
}

bool LocalPlayerNameStatus::IsVisible(Part part) const {
    switch (part) {
        case Part::Name:
            return configSet_ && !name_.empty() && stateShown_;
        case Part::IdBadge:
            return hasConfig_ && !levelMode_;
        case Part::LevelLabel:
            return hasConfig_ && levelMode_;
        default:
            return configSet_ && stateShown_ && switches_[static_cast<int>(part)];
    }
}

engine::GameObject* LocalPlayerNameStatus::PartObject(Part part) const {
    int i = static_cast<int>(part);
    return i >= 0 && i < kPartCount ? parts_[i].Get() : nullptr;
}

// Inactive parts get text and colour as well, so they are right once shown. The stored colours
// stay unfaded and alpha_ is worked in only here, so fades do not add up: SetAlpha(0.2) followed
// by SetAlpha(0.5) gives 0.5, not 0.1.
void LocalPlayerNameStatus::Apply() {
    for (int i = 0; i < kPartCount; ++i) {
        engine::GameObject* object = parts_[i].Get();
        if (!object) continue;
        auto part = static_cast<Part>(i);
        if (object->ActiveSelf() != IsVisible(part)) object->SetActive(IsVisible(part));
        Found& found = found_[i];
        if (auto* text = FirstOf(*object, found.text)) {
            if (part == Part::Name) {
                text->text = name_;
                text->color = nameColor_.WithAlpha(nameColor_.a * alpha_);
            } else {
                text->text = levelText_;
                text->color = engine::Color::White().WithAlpha(alpha_);
            }
        } else if (auto* sprite = FirstOf(*object, found.sprite)) {
            engine::Color base = part == Part::IdBadge ? badgeColor_ : kLooks[i].color;
            sprite->color = base.WithAlpha(base.a * alpha_);
            if (part == Part::IdBadge)
                if (engine::Transform* label = object->GetTransform().Find("IdText")) {
                    // When the label object has been replaced, the old one's text component must
                    // be forgotten, as FirstOf would return it for as long as it lives.
                    if (found.label.Get() != label) {
                        found.label = label;
                        found.labelText = nullptr;
                    }
                    if (auto* idText = FirstOf(label->GetGameObject(), found.labelText)) {
                        idText->text = idText_;
                        idText->color = idTextColor_.WithAlpha(alpha_);
                    }
                }
        }
    }
}

engine::Vector3 LocalPlayerNameStatus::BasePosition() const {
    engine::Transform* followed = followed_.Get();
    return followed ? followed->Position() + offset : engine::Vector3{};
}

// The badge sits left of the name (see PlaceByWidth and the badge's size).
float LocalPlayerNameStatus::LeftReach() const { return nameWidth_ / 2 + 0.278f + 0.2f; }
// A name 2 units wide reaches 1 to the right and 1 + 0.278 + 0.2 = 1.478 to the left, 0.2 being
// half the badge. Role icons further out are not counted.
float LocalPlayerNameStatus::RightReach() const { return nameWidth_ / 2; }

// Tags are placed in the order of their players' ids; each steps up until it clears the tags
// placed before it, so the result is the same whichever tag computes it.
int LocalPlayerNameStatus::ComputeStagger() const {
    struct Placed {
        const LocalPlayerNameStatus* tag;
        engine::Vector3 at;
    };
    std::vector<const LocalPlayerNameStatus*> tags;
    // A tag takes up room only with a live followed transform and a visible name; one that shows
    // just its badge is ignored.
    for (const LocalPlayerNameStatus* t : AllTags(GetEngine()))
        if (t->IsAlive() && t->GetGameObject().ActiveInHierarchy() && t->followed_.Get() && t->IsNameVisible())
            tags.push_back(t);
    // Equal ids fall back to the address, so all tags still agree on one order.
    std::sort(tags.begin(), tags.end(), [](auto* a, auto* b) { return a->id_ != b->id_ ? a->id_ < b->id_ : a < b; });
    std::vector<Placed> placed;
    for (const LocalPlayerNameStatus* t : tags) {
        engine::Vector3 at = t->BasePosition();
        int level = 0;
        // Ranges that only touch do not overlap. For two names 2 wide at the same z, x = 0 and x =
        // 2 collide since 2 - 1.478 is below 1; at x = 3 the left edge is 1.522, which is clear.
        auto overlaps = [&](const Placed& p) {
            return at.x - t->LeftReach() < p.at.x + p.tag->RightReach() &&
                   p.at.x - p.tag->LeftReach() < at.x + t->RightReach() && std::fabs(at.z - p.at.z) < kStaggerStep;
        };
        // Each step is tested against all placed tags again, since clearing one can run into
        // another. Against a tag at z 5.1, one at 5.0 goes to 5.4, still only 0.3 apart, then to
        // 5.8, which is level 2. At kMaxStagger it stays, overlapping or not.
        while (level < kMaxStagger && std::any_of(placed.begin(), placed.end(), overlaps)) {
            ++level;
            at.z += kStaggerStep;
        }
        // Tags later in the order cannot affect this one, so the work ends here.
        if (t == this) return level;
        placed.push_back({t, at});
    }
    // Reached when this tag was filtered out above or is not in the frame's list.
    return 0;
}

void LocalPlayerNameStatus::Follow() {
    // The raw pointer is only compared, and wrapped again on a change. Once the transform is gone
    // followed_ turns empty, the stale pointer is not wrapped anew, and the plate stays where it
    // was.
    if (mainTransform != followedRaw_) {
        followedRaw_ = mainTransform;
        followed_ = mainTransform;
    }
    engine::GameObject* plate = plate_.Get();
    if (!plate || !followed_.Get()) return;
    // followed_ has to be current by now, because ComputeStagger reads it for this tag as well as
    // for the others.
    staggerLevel_ = IsNameVisible() && IsActiveAndEnabled() ? ComputeStagger() : 0;
    plate->GetTransform().SetPosition(BasePosition() + engine::Vector3{0, 0, kStaggerStep * float(staggerLevel_)});
}

void LocalPlayerNameStatus::OnLateUpdate() { Follow(); }
