/*
 * Holds the scene descriptions, the stage references and the playback state of a kill scene. A
 * CinamaticDeathItem describes one scene and its props; the controller chooses among them and
 * keeps a pointer to the chosen one, so the list must stay unchanged while that pointer is in use.
 * The two callbacks tell the owner when the timeline starts and when it has ended.
 */
#pragma once
// Plays a short timeline scene of a murder on a small stage: the killer's and the victim's
// bodies dressed as the real players, props on the bodies, an effect and a kill sound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "match/MatchTypes.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

struct CinamaticDeathItemProp {
    std::string internalName;
    // Name of a transform in the killer's body; empty places the prop in propContainer.
    std::string parentTargetName;
    bool overridePlayableDirector = false;
    std::string playableDirectorTrackName;
};

struct CinamaticDeathItem {
    // The placeholder takes audioClipName: "Stab" gives "Sounds/SFX/Kill/Stab".
    static constexpr const char* kSoundPath = "Sounds/SFX/Kill/{0}";
    GameMurderType type = GameMurderType::Player;
    std::shared_ptr<const animation::TimelineAsset> clip;
    std::vector<CinamaticDeathItemProp> props;
    std::string vfxObject;
    std::string audioClipName;
    float clipLength = 3.5f;
};

class CinematicDeathController : public engine::Component {
public:
    static constexpr const char* kKillerTrack = "KillerBodyBase";
    static constexpr const char* kMurderedTrack = "MurderedBodyBase";
    static constexpr const char* kPropPath = "Prefabs/Character/Props/{0}";
    static constexpr const char* kVfxPath = "Prefabs/VFX/CinematicKillsVFX/";
    static constexpr float kOutlineWidth = 0.0125f;

    // Gives the body's animator the character controller when it has none.
    static void EnsureController(CharacterBody* body);
    void Init();
    void SetKillerOutfit(DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics);
    void SetMurderedOutfit(DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics);
    void PlayCinematic(GameMurderType type);
    void StopCinematic();
    void Reset();
    // Still points to the last chosen scene after it has ended; null until one has been chosen.
    const CinamaticDeathItem* GetCurrentCinematicData() const { return currentCinematicDeath; }
    // True only while the setup routine runs. It finishes right after starting the director, so
    // this is false during the timeline itself.
    bool IsSettingUp() const { return currentCinematic.IsRunning(); }

    engine::Ref<animation::PlayableDirector> director;
    std::vector<CinamaticDeathItem> cinematics;
    engine::Ref<CharacterBody> killerBody, murderedBody;
    engine::Ref<audio::AudioSource> audioSource;
    engine::Ref<engine::Transform> propContainer, vfxContainer;
    // When true, animNum picks the scene instead of the random draw, though PlayCinematic still
    // needs at least one entry of the requested type.
    bool throwSingleAnim = true;
    // Index into the whole cinematics list, not into the entries of the requested type.
    int animNum = 0;
    std::function<void()> OnStartPlaying;
    std::function<void()> OnEndPlaying;
    bool hasInitialize = false;
    engine::RoutineHandle currentCinematic;
    const CinamaticDeathItem* currentCinematicDeath = nullptr;
    engine::Vector3 killerInitPosition{}, murderedInitPosition{};
    engine::Vector3 killerInitScale{1, 1, 1}, murderedInitScale{1, 1, 1};
    std::vector<engine::Ref<audio::AudioSource>> audios;
    std::vector<engine::Ref<engine::GameObject>> props;
    engine::Ref<engine::GameObject> vfxObject;

protected:
    void OnDestroy() override;

private:
    engine::Routine SetUp(const CinamaticDeathItem* item);
    void SetUpItems(const CinamaticDeathItem& item);
    void OnDirectorStopped();
    static void Dress(CharacterBody* body, DataCosmeticGender gendre, const CharacterBody::Outfit& cosmetics);
    // Zero means no listener is registered.
    int stoppedListener_ = 0;
    // Set once a setup has been started and cleared when the director stops; StopCinematic does
    // nothing without it.
    bool started_ = false;
};
