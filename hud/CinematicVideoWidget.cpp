/*
 * Films a stage with its own camera into a render texture and shows that texture on a raw image.
 * OnInit moves the stage aside, restricts the camera to it and prepares the videos; Show builds
 * the texture and starts the videos, and Tick starts those with a delay. While updates run, the
 * texture follows the size at which the film is shown, and Hide releases it after a delay. The
 * camera, the image and targetTexture have to agree, so the texture is replaced only through
 * GenerateTargetTexture and ReleaseTargetTexture.
 */
#include "hud/CinematicVideoWidget.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/GameObjectExtensions.h"
#include "core/TimeManager.h"
#include "hud/ScreenCoverage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

float Now() { return engine::Time::Current().GameTime(); }

}  // namespace

void CinematicVideoWidget::ScreenSize(int& width, int& height) const {
    render::RenderSystem& rs = render::RenderSystem::Install(GetEngine());
    width = rs.ScreenWidth();
    height = rs.ScreenHeight();
}

// Starts from the screen size and narrows it when the image's own size in pixels can be worked
// out. A rect of 960 by 540 units at scale 2 gives 1920 by 1080, cut to the screen if that is
// smaller.
void CinematicVideoWidget::FilmSize(int& width, int& height) const {
    ScreenSize(width, height);
    const ui::RawImage* image = targetImage.Get();
    ui::Canvas* canvas = image ? image->GetCanvas() : nullptr;
    const ui::RectTransform* rect = image ? image->GetRectTransform() : nullptr;
    if (!canvas || !rect) return;
    ui::Canvas* root = canvas->RootCanvas();
    // On a camera or world canvas a UI unit has no fixed pixel size: the screen bounds it.
    if (root->EventCamera()) return;
    const engine::Rect r = rect->GetRect();
    const float scale = root->scaleFactor > 0 ? root->scaleFactor : 1.0f;
    // The absolute value allows for a rect with negative size, and rounding keeps a value such as
    // 1079.9996 from losing a pixel.
    width = std::clamp(static_cast<int>(std::lround(std::fabs(r.width) * scale)), 0, width);
    height = std::clamp(static_cast<int>(std::lround(std::fabs(r.height) * scale)), 0, height);
}

// The base's backdrop is preferred. Otherwise the film counts only if the image really shows this
// texture, since a leftover or foreign texture says nothing about what the camera draws.
const engine::Component* CinematicVideoWidget::CoveringGraphic(int screenWidth, int screenHeight) const {
    if (const engine::Component* backdrop = CinematicWidget::CoveringGraphic(screenWidth, screenHeight))
        return backdrop;
    const ui::RawImage* image = targetImage.Get();
    const render::Camera* camera = targetCamera.Get();
    if (!image || !camera || !targetTexture || image->texture != targetTexture->Shared()) return nullptr;
    // The film is opaque when its camera fills all of it with an opaque colour.
    const engine::Rect& view = camera->rect;
    // A camera clearing to an opaque colour over its full view leaves no see-through texel. A view
    // of x 0.1 and width 0.9 would leave a strip uncleared and fails the test.
    const bool filled = camera->IsActiveAndEnabled() && camera->TargetTexture() == targetTexture &&
                        camera->clearFlags == render::CameraClearFlags::SolidColor &&
                        camera->backgroundColor.a >= 1.0f && view.x <= 0 && view.y <= 0 && view.x + view.width >= 1 &&
                        view.y + view.height >= 1;
    return filled && ScreenCoverage::QuadCovers(*image, screenWidth, screenHeight) ? image : nullptr;
}

// CoveringGraphic returns the image only after checking targetTexture, so the texture is known to
// exist below. Size, tint and texture coordinates must also leave the film unchanged; a tint of
// 0.9 already rules it out.
const render::RenderTexture* CinematicVideoWidget::FilmShownWhole(int screenWidth, int screenHeight) const {
    const ui::RawImage* image = targetImage.Get();
    if (!image || CoveringGraphic(screenWidth, screenHeight) != image) return nullptr;
    if (targetTexture->Width() != screenWidth || targetTexture->Height() != screenHeight) return nullptr;
    const engine::Color c = image->EffectiveColor();
    const bool plain = c.r >= 1.0f && c.g >= 1.0f && c.b >= 1.0f && image->uvRect == render::UvRect{};
    return plain && ScreenCoverage::QuadIsScreen(*image, screenWidth, screenHeight) ? targetTexture.get() : nullptr;
}

void CinematicVideoWidget::OnInit() {
    CinematicWidget::OnInit();
    ScreenSize(lastScreenWidth, lastScreenHeight);
    lastScreenResizeAt = Now();
    if (!targetImage)
        if (UIComponent* part = content.Get()) targetImage = part->GetGameObject().GetComponent<ui::RawImage>();
    // Stages sit far apart, away from the map and from each other.
    if (engine::Transform* stage = targetStage.Get())
        stage->SetPosition({1000.0f * static_cast<float>(GetEngine().GetRandom().Range(2, 20)), 0, 0});
    FilmOnlyTheStage();
    if (hasFrontVideo) frontVideoPlayer = MakeVideo("FrontVideo", frontVideoName, true);
    if (hasBackVideo) backVideoPlayer = MakeVideo("BackVideo", backVideoName, false);
}

// The player hangs under the camera and draws on its near or far plane. Without a camera the
// result is empty, and IsReady then stays false for a video that is switched on.
engine::Ref<video::VideoPlayer> CinematicVideoWidget::MakeVideo(const char* name, const std::string& file, bool front) {
    render::Camera* camera = targetCamera.Get();
    if (!camera) return {};
    engine::GameObject* holder = engine::GameObject::Create(name, &camera->GetTransform());
    holder->GetTransform().SetLocalPosition({0, 0, 0});
    (front ? frontVideo : backVideo) = &holder->GetTransform();
    auto* player = holder->AddComponent<video::VideoPlayer>();
    // Playback is left to Show and Tick, which apply the delay.
    player->playOnAwake = false;
    player->targetCamera = camera;
    player->renderMode = front ? video::VideoRenderMode::CameraNearPlane : video::VideoRenderMode::CameraFarPlane;
    player->source = video::VideoSource::Url;
    player->url = (std::filesystem::path(video::StreamingAssetsPath()) / file).string();
    // Preparing begins here so that the video can be ready by the time the widget is shown;
    // IsReady reports the progress.
    player->Prepare();
    return player;
}

bool CinematicVideoWidget::IsReady() const {
    if (hasFrontVideo && (!frontVideoPlayer || !frontVideoPlayer->IsPrepared())) return false;
    if (hasBackVideo && (!backVideoPlayer || !backVideoPlayer->IsPrepared())) return false;
    return true;
}

// Both halves are needed: the stage's objects move to the stage layer and the camera's mask is
// replaced by that layer alone. Without a stage or a camera neither is changed.
void CinematicVideoWidget::FilmOnlyTheStage() {
    engine::Transform* stage = targetStage.Get();
    render::Camera* camera = targetCamera.Get();
    if (!stage || !camera) return;
    GameObjectExtensions::SetLayer(stage->GetGameObject(), kStageLayer, true);
    camera->cullingMask = physics::LayerMask::Bit(kStageLayer);
}

void CinematicVideoWidget::Show(bool skipAnimation) {
    CinematicWidget::Show(skipAnimation);
    // Whatever the stage gained since (looks, props) is filmed too.
    FilmOnlyTheStage();
    GenerateTargetTexture();
    // Rewinds a player that is not already running, but plays it now only without a delay. With a
    // delay of 0.5, Tick starts it on the first frame at or after 0.5 seconds.
    const auto start = [](bool enabled, video::VideoPlayer* player, float delay) {
        if (!enabled || !player || player->IsPlaying()) return;
        player->SetFrame(0);
        if (delay <= 0) player->Play();
    };
    start(hasFrontVideo, frontVideoPlayer.Get(), frontVideoDelay);
    start(hasBackVideo, backVideoPlayer.Get(), backVideoDelay);
}

void CinematicVideoWidget::Tick(float t) {
    CinematicWidget::Tick(t);
    const auto late = [t](bool enabled, video::VideoPlayer* player, float delay) {
        if (enabled && player && delay > 0 && !player->IsPlaying() && t >= delay) player->Play();
    };
    late(hasFrontVideo, frontVideoPlayer.Get(), frontVideoDelay);
    late(hasBackVideo, backVideoPlayer.Get(), backVideoDelay);
}

void CinematicVideoWidget::Hide(bool skipAnimation) {
    // Read before the base hides the widget. The base update calls Hide again once the time is up,
    // and without this check each such call would restart the release delay.
    const bool wasVisible = IsVisible();
    CinematicWidget::Hide(skipAnimation);
    if (!wasVisible) return;
    if (auto* time = TimeManager::Instance()) {
        // Only the latest hide counts, so an earlier countdown cannot release the texture too
        // soon.
        time->Stop(pendingRelease_);
        // The widget may be destroyed before the delay ends, so the callback holds a reference it
        // can test.
        engine::Ref<CinematicVideoWidget> self(this);
        // Shown again within the delay: the texture stays.
        pendingRelease_ = time->Delay(
            [self] {
                if (CinematicVideoWidget* w = self.Get(); w && !w->IsVisible()) w->ReleaseTargetTexture();
            },
            2.0f);
    }
}

// The old texture is detached first, so a size of zero leaves the film with no texture rather than
// an outdated one.
void CinematicVideoWidget::GenerateTargetTexture() {
    ReleaseTargetTexture();
    int width = 0, height = 0;
    FilmSize(width, height);
    if (width <= 0 || height <= 0) return;
    targetTexture =
        std::make_shared<render::RenderTexture>(width, height, 16, "Cinematic(" + GetGameObject().Name() + ")");
    targetTexture->SetBilinear(true);
    const int level = render::QualitySettings::Of(GetEngine()).GetQualityLevel();
    // The quality level doubles as the sample count, with 1 as the lowest: level 0 gives 1 and
    // level 2 gives 2.
    targetTexture->SetAntiAliasing(level <= 0 ? 1 : level);
    if (render::Camera* camera = targetCamera.Get()) camera->SetTargetTexture(targetTexture);
    if (ui::RawImage* image = targetImage.Get()) image->SetTexture(targetTexture);
}

void CinematicVideoWidget::ReleaseTargetTexture() {
    if (!targetTexture) return;
    // The camera is cleared only if it still draws into this texture, so a target set by someone
    // else is kept.
    if (render::Camera* camera = targetCamera.Get(); camera && camera->TargetTexture() == targetTexture)
        camera->SetTargetTexture(nullptr);
    if (ui::RawImage* image = targetImage.Get()) image->texture = nullptr;
    targetTexture.reset();
}

void CinematicVideoWidget::OnCinematicUpdate() {
    CinematicWidget::OnCinematicUpdate();
    int width = 0, height = 0;
    ScreenSize(width, height);
    // Each change of size restarts the one-second wait. If the last change came at 10.0, the
    // texture is rebuilt on the first frame after 11.0.
    if (width != lastScreenWidth || height != lastScreenHeight) {
        lastScreenWidth = width;
        lastScreenHeight = height;
        lastScreenResizeAt = Now();
    }
    // A missing texture is made at once, without the wait, because there is no picture to keep
    // meanwhile.
    if (!targetTexture) {
        GenerateTargetTexture();
        return;
    }
    // A window being dragged does not rebuild the texture every frame.
    if (Now() - lastScreenResizeAt <= 1.0f) return;
    FilmSize(width, height);
    // Compares with the film's size rather than the screen's, so a change in the image's own
    // layout also leads to a rebuild.
    if (targetTexture->Width() != width || targetTexture->Height() != height) GenerateTargetTexture();
}

void CinematicVideoWidget::OnDestroy() {
    if (Singleton<TimeManager>::HasInstance())
        if (auto* time = TimeManager::Instance()) time->Stop(pendingRelease_);
    // The camera and image may outlive the widget, so they are detached from the texture here.
    ReleaseTargetTexture();
    CinematicWidget::OnDestroy();
}
