#pragma once
// The name plate over a player: name, id badge (or fishing level), leader crown, a cross over the
// name and the role and reporter icons. Its parts stay hidden until the player's configuration
// arrives; the crown and the state are ignored until then, the role icons kept for it.
#include <cstdint>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}
namespace render {
class SpriteRenderer;
class TextRenderer;
}  // namespace render

class LocalPlayerNameStatus : public engine::Component {
public:
    enum class Part {
        Name,
        IdBadge,
        LevelLabel,
        LeaderCrown,
        CrossName,
        TurncloakIcon,
        JesterIcon,
        SheriffIcon,
        ReportIcon
    };
    static constexpr int kPartCount = 9;
    static constexpr engine::Color kDefaultNameColor = engine::Color::White();
    static constexpr engine::Color COLOR_TURNCLOAK{1, 0, 0, 1};
    static constexpr engine::Color COLOR_JESTER{0.34f, 1, 0.49f, 1};
    static constexpr engine::Color COLOR_SHERIFF{0, 0.42f, 1, 1};
    // Where the reporter icon goes, beside the name or, with a role icon showing, further out.
    static constexpr engine::Vector3 kReportIconPosition{-0.56f, 0.09f, 0};
    static constexpr engine::Vector3 kReportIconOuterPosition{-1.05f, 0.09f, 0};
    static constexpr const char* kPlateName = "NamePlate";
    static constexpr const char* kIconGroupName = "IconGroup";

    // The transform the plate follows (the player's drawn state).
    engine::Transform* mainTransform = nullptr;
    // Where the plate sits from the followed transform, in world units (screen up is +z): just
    // above the character's head.
    engine::Vector3 offset{0, 0.1f, 2.3f};
    // A tag that would overprint the tag of a player with a lower id steps up by this much.
    static constexpr float kStaggerStep = 0.4f;
    static constexpr int kMaxStagger = 3;

    // Finds or builds the parts and hides them until the configuration arrives.
    void Init();
    // Name and id text back to white, level text empty.
    void Reset();
    // Shows the id badge in the player's colour and, with a name and isConfigSet, the name; until
    // then the tag keeps waiting.
    void OnPlayerConfig(const std::string& name, uint8_t id, engine::Color color, bool isConfigSet);
    // Name colour by the first role set (Turncloak, jester, sheriff), and every role icon set.
    void SetRoleProperties(bool isTurncloak, bool isJester, bool isSheriff);
    void ShowLeaderCrown(bool show);
    void ShowCrossName(bool show);
    void ShowTurncloakIcon(bool show);
    void ShowJesterIcon(bool show);
    void ShowSheriffIcon(bool show);
    void ShowReportIcon(bool show);
    // The fishing level in place of the id badge (or the reverse).
    void ShowLevelLabel(bool show);
    // Shows max(0, level).
    void UpdateLevelLabel(int level);
    // Name and icons show when dead and seen as a ghost, or when alive and not hidden.
    void UpdateState(bool isDead, bool canSeeGhost, bool isHide);
    // Alpha of name, badge, level label, cross and icons; clamped to [0, 1].
    void SetAlpha(float alpha);

    bool IsAwaitingConfig() const { return !configSet_; }
    bool IsVisible(Part part) const;
    bool IsNameVisible() const { return IsVisible(Part::Name); }
    bool IsIdBadgeVisible() const { return IsVisible(Part::IdBadge); }
    bool IsLevelLabelVisible() const { return IsVisible(Part::LevelLabel); }
    bool IsLeaderCrownVisible() const { return IsVisible(Part::LeaderCrown); }
    bool IsCrossNameVisible() const { return IsVisible(Part::CrossName); }
    bool IsTurncloakIconVisible() const { return IsVisible(Part::TurncloakIcon); }
    bool IsJesterIconVisible() const { return IsVisible(Part::JesterIcon); }
    bool IsSheriffIconVisible() const { return IsVisible(Part::SheriffIcon); }
    bool IsReportIconVisible() const { return IsVisible(Part::ReportIcon); }
    const std::string& NameText() const { return name_; }
    const std::string& IdText() const { return idText_; }
    const std::string& LevelText() const { return levelText_; }
    engine::Color NameColor() const { return nameColor_; }
    engine::Color BadgeColor() const { return badgeColor_; }
    float Alpha() const { return alpha_; }
    // The scene object drawing a part; nullptr before Init.
    engine::GameObject* PartObject(Part part) const;
    engine::GameObject* IconGroup() const { return iconGroup_.Get(); }
    // How many steps up the tag stands to clear nearby tags (0 when it overlaps none).
    int StaggerLevel() const { return staggerLevel_; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Build();
    void Switch(Part part, bool show);
    float NameWidth();
    void PlaceByWidth(float w);
    engine::Routine Layout();
    void Apply();
    void Follow();
    // Where the tag would sit unstaggered, and its extent on the ground (the badge included).
    engine::Vector3 BasePosition() const;
    float LeftReach() const;
    float RightReach() const;
    int ComputeStagger() const;
    bool switches_[kPartCount] = {};
    bool hasConfig_ = false;
    bool configSet_ = false;
    bool levelMode_ = false;
    bool stateShown_ = true;
    std::string name_;
    std::string idText_;
    std::string levelText_;
    engine::Color idTextColor_ = engine::Color::White();
    engine::Color playerColor_ = engine::Color::White();
    engine::Color nameColor_ = kDefaultNameColor;
    engine::Color badgeColor_ = engine::Color::White();
    float alpha_ = 1.0f;
    uint8_t id_ = 0;
    float nameWidth_ = 0;
    int staggerLevel_ = 0;
    engine::Ref<engine::Transform> followed_;
    engine::Transform* followedRaw_ = nullptr;
    engine::Ref<engine::GameObject> plate_;
    engine::Ref<engine::GameObject> iconGroup_;
    engine::RoutineHandle layout_;
    engine::Ref<engine::GameObject> parts_[kPartCount];
    // What Apply found on each part. A component found stays the first of its kind on its object
    // while it lives (components are only added after it), so it is looked up again only once gone.
    struct Found {
        engine::Ref<render::TextRenderer> text;
        engine::Ref<render::SpriteRenderer> sprite;
        engine::Ref<engine::Transform> label;
        engine::Ref<render::TextRenderer> labelText;
    };
    Found found_[kPartCount];
};
