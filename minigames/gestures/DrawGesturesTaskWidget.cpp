/*
 * Turns mouse input into strokes and checks each finished drawing against the shape asked for.
 * OnUpdate calls Draw, which samples the pointer into points for the recogniser and into pooled
 * line renderers for display; releasing the button leads to OnTriggerRecognize. A success picks
 * the next shape or ends the repair, and a failure clears the strokes for another try. OnSetup
 * must have found the child objects and loaded the gesture set first, and Draw does nothing until
 * then.
 */
#include "minigames/gestures/DrawGesturesTaskWidget.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/HapticsService.h"
#include "core/Logger.h"
#include "minigames/pieces/NamedChild.h"
#include "core/assets/AssetManager.h"
#include "core/assets/TextAsset.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/gesture/GestureSetFile.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UITweens.h"
#include "tasks/LocalizedPanelText.h"
#include "tasks/TaskSound.h"

namespace {

constexpr const char* kSpellSoundRoot = "Sounds/SFX/";

// Gives null when there is no asset manager, which the callers handle like a missing asset.
std::shared_ptr<TextAsset> LoadText(const std::string& path) {
    AssetManager* assets = AssetManager::Instance();
    return assets ? assets->GetAsset<TextAsset>(path) : nullptr;
}

}  // namespace

void DrawGesturesTaskWidget::OnSetup() {
    // Makes a second call harmless: the base setup, the child lookup and the loading of the set
    // run once.
    if (initialized) return;
    LocalTaskSabotageWidget::OnSetup();
    canvas = engine::Ref<ui::Canvas>(GetGameObject().GetComponentInChildren<ui::Canvas>(true));
    engine::Transform& root = GetTransform();
    // The children are found by name, so these strings must match the names used where the panel
    // is built.
    drawAreaTrasnform = NamedChild::Component<ui::RectTransform>(root, "DrawArea");
    progressFill = NamedChild::Component<ui::Image>(root, "SpellProgressFill");
    progressBar = NamedChild::Component<ui::Image>(root, "SpellProgressBar");
    wandImage = NamedChild::Component<ui::Image>(root, "WandImage");
    shapePlaceHolderImage = NamedChild::Component<ui::Image>(root, "ShapePlaceHolder");
    instructionsImage = NamedChild::Component<ui::Image>(root, "InstructionsBookPage");
    wandVFX = NamedChild::Component<render::ParticleSystem>(root, "MagicalWand");
    recognizerMessage = NamedChild::Component<ui::Text>(root, "RecognizerMessage");
    // May stay empty when loading fails; each drawing then ends with the fail message in
    // OnTriggerRecognize.
    gestureSet = ReadGestureSetFromJSON(trainingGestureSetName);
    nextSampleAt = Now();
    initialized = true;
}

std::optional<std::vector<gesture::Gesture>> DrawGesturesTaskWidget::ReadGestureSetFromJSON(const std::string& name) {
    auto text = LoadText(StringFormat(kSetPath, name));
    if (!text) {
        Logger::Error("fail to read {0} gesture set", name);
        return std::nullopt;
    }
    std::string error;
    auto set = gesture::GestureSetFile::Parse(text->text, &error);
    if (!set) Logger::Error("fail to read {0} gesture set ({1})", name, error);
    return set;
}

std::optional<gesture::Gesture> DrawGesturesTaskWidget::ReadGestureFromJSON(const std::string& name) {
    auto text = LoadText(StringFormat(kGesturePath, name));
    if (!text) return std::nullopt;
    return gesture::GestureSetFile::ParseOne(text->text);
}

void DrawGesturesTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    gesturesRecognized = 0;
    if (auto* m = recognizerMessage.Get()) m->SetAlpha(0);
    // Comes after the count is zeroed and also clears strokes left from an earlier session.
    SetRandomGesture();
}

void DrawGesturesTaskWidget::OnClose() {
    LocalTaskSabotageWidget::OnClose();
    StopDrawingSFX();
    ClearLineRenderers();
}

void DrawGesturesTaskWidget::OnDisable() {
    LocalTaskSabotageWidget::OnDisable();
    StopDrawingSFX();
}

void DrawGesturesTaskWidget::OnUpdate() {
    LocalTaskSabotageWidget::OnUpdate();
    Draw();
}

render::Material* DrawGesturesTaskWidget::FillMaterial() {
    ui::Image* fill = progressFill.Get();
    return fill ? &fill->GetMaterialInstance() : nullptr;
}

void DrawGesturesTaskWidget::SetFill(float value) {
    if (auto* m = FillMaterial()) m->SetFloat("_CompletionValue", value);
}

void DrawGesturesTaskWidget::Sparks(bool on) {
    auto* p = wandVFX.Get();
    if (!p) return;
    if (on)
        p->Play();
    else
        p->Stop();
}

void DrawGesturesTaskWidget::Draw() {
    ui::RectTransform* area = drawAreaTrasnform.Get();
    // While recognized is true input is ignored, which freezes the panel after the last shape.
    if (recognized || !initialized || !area) return;
    const input::Input& in = input::Input::Current();
    const engine::Vector2 screen = in.MousePosition();
    const ui::Canvas* c = canvas.Get();
    const render::Camera* cam = c ? c->EventCamera() : nullptr;
    engine::Vector2 local;
    // When the conversion fails the previous position is kept, so the wand and the stroke don't
    // jump.
    if (ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, cam, &local))
        mousePositionInDrawArea = local;
    const float now = Now();
    // The fill follows the time held, not the shape drawn, and stops at 0.5. With timeToFill at
    // 1.5, holding for 0.75 seconds gives 0.25; with no stroke under way it returns to 0.
    SetFill(isPointerDown ? 0.5f * std::clamp((now - pointerDownAt) / timeToFill, 0.0f, 1.0f) : 0.0f);

    const bool inside = area->GetRect().Contains(mousePositionInDrawArea);
    // Strokes start and grow only inside the area, and the wand stays at its last place inside
    // when the pointer leaves. The release is handled outside this block so that a stroke can also
    // end beyond the edge.
    if (inside) {
        if (auto* wand = wandImage.Get()) {
            engine::Vector3 world = area->TransformPoint({mousePositionInDrawArea.x, mousePositionInDrawArea.y, 0});
            wand->GetTransform().SetPosition(world);
        }
        if (in.GetMouseButtonDown(0)) {
            CreateNewLine();
            isPointerDown = true;
            pointerDownAt = now;
            Sparks(true);
            if (!drawingLoopSFX.empty()) {
                // An earlier loop may still be playing, and overwriting its reference would leave
                // no way to stop it.
                StopDrawingSFX();
                drawingAudioSource = TaskSound::PlayLooping(kSpellSoundRoot + drawingLoopSFX);
            }
        }
        if (in.GetMouseButton(0) && isPointerDown) {
            const engine::Vector2 moved = mousePositionInDrawArea - lastPosition;
            // The move is measured from the previous frame, not from the last sample, and its
            // squared length is compared. With minSampleDistance at 1, a move of (1, 0) gives 1
            // and is skipped, while (1, 1) gives 2 and is sampled once the time has also passed.
            if (now > nextSampleAt && moved.x * moved.x + moved.y * moved.y > minSampleDistance) {
                nextSampleAt = now + sampleRate;
                AddPoint();
            } else if (auto* line = currentGestureLineRenderer.Get(); line && !line->points.empty()) {
                // Between samples the end of the visible line follows the pointer. The points list
                // read by the recogniser is left alone, and the next AddPoint sets the line again
                // from the samples.
                line->points.back() = mousePositionInDrawArea;
            }
            // The 351st point ends the stroke without recognition, since the release below needs
            // isPointerDown. Its points stay, and the next press adds a stroke with a new id to
            // them.
            if (currentLinePoints.size() > kMaxLinePoints) isPointerDown = false;
        }
    }
    if (in.GetMouseButtonUp(0) && isPointerDown) {
        isPointerDown = false;
        Sparks(false);
        StopDrawingSFX();
        // The last position is added whatever the sampling limits say, so even a short click
        // inside yields a point to classify.
        if (inside) AddPoint();
        OnTriggerRecognize();
        // After a success with shapes still to come, SetRandomGesture has set recognized back to
        // false and cleared the lines, so this finds empty lists. After the last shape the drawing
        // is left visible.
        if (!recognized) ClearLineRenderers();
    }
    // Must stay last, because the sampling above needs the position of the frame before.
    lastPosition = mousePositionInDrawArea;
}

void DrawGesturesTaskWidget::CreateNewLine() {
    ++strokeId;
    currentLinePoints.clear();
    // Dropped first so that, if the pool gives no line, AddPoint still records the stroke for
    // recognition and doesn't draw into the previous one.
    currentGestureLineRenderer = {};
    PoolManager* pools = PoolManager::Instance();
    engine::GameObject* line = pools ? pools->GetObject(kLinePath, drawAreaTrasnform.Get()) : nullptr;
    auto* renderer = line ? line->GetComponentInChildren<ui::UILineRenderer>(true) : nullptr;
    if (!renderer) return;
    // A pooled line may still hold the points of an earlier use.
    renderer->SetPoints({});
    currentGestureLineRenderer = engine::Ref<ui::UILineRenderer>(renderer);
    gestureLinesRenderer.push_back(currentGestureLineRenderer);
}

// Stores the position twice: points gathers all strokes with their ids for the recogniser, while
// currentLinePoints holds just the stroke being drawn.
void DrawGesturesTaskWidget::AddPoint() {
    gesture::Point p;
    p.x = mousePositionInDrawArea.x;
    p.y = mousePositionInDrawArea.y;
    p.strokeId = strokeId;
    points.push_back(p);
    currentLinePoints.push_back(mousePositionInDrawArea);
    if (auto* line = currentGestureLineRenderer.Get()) line->SetPoints(currentLinePoints);
}

void DrawGesturesTaskWidget::ClearLineRenderers() {
    // CreateNewLine increments before use, so the next stroke gets id 0.
    strokeId = -1;
    points.clear();
    currentLinePoints.clear();
    PoolManager* pools = PoolManager::Instance();
    for (auto& ref : gestureLinesRenderer) {
        ui::UILineRenderer* line = ref.Get();
        if (!line) continue;
        line->SetPoints({});
        // Releases the object that carries the renderer, so the renderer must sit on the root of
        // the line template, the object the pool handed out.
        if (pools) pools->ReleaseObject(engine::Ref<engine::GameObject>(&line->GetGameObject()));
    }
    gestureLinesRenderer.clear();
    currentGestureLineRenderer = {};
}

void DrawGesturesTaskWidget::SetRandomGesture() {
    ClearLineRenderers();
    Sparks(false);
    recognized = false;
    const int count = static_cast<int>(gesturesToDraw.size());
    lastPosition = {0, 0};
    if (count == 0) return;
    int index = GetEngine().GetRandom().Range(0, count);
    // Avoids asking for the same shape twice running: with three shapes, drawing 2 again gives 0.
    // With a single shape the remainder leads back to it. The initial -1 matches no index.
    if (index == requieredGesture) index = (index + 1) % count;
    requieredGesture = index;
    const HUDGestureToDraw& shape = gesturesToDraw[static_cast<size_t>(index)];
    if (auto* fill = progressFill.Get()) fill->sprite = shape.shape;
    if (auto* holder = shapePlaceHolderImage.Get()) holder->sprite = shape.shape;
    if (auto* bar = progressBar.Get()) bar->sprite = shape.shapeBackground;
    if (auto* m = FillMaterial()) {
        m->SetTexture("_MainTex", shape.shape ? shape.shape->GetTexture() : nullptr);
        m->SetTexture("_ImageUV", shape.shapeUV);
        m->SetFloat("_CompletionValue", 0);
    }
    if (!onSpawnSFX.empty())
        TaskSound::Play(kSpellSoundRoot + onSpawnSFX + std::to_string(GetEngine().GetRandom().Range(1, 5)));
}

void DrawGesturesTaskWidget::OnTriggerRecognize() {
    // A release without points gives no message and no failure haptic.
    if (points.empty()) return;
    bool success = false;
    std::string key = "sabotage_draw_spell_fail";
    std::vector<TranslationArg> args;
    if (gestureSet) {
        const gesture::Gesture candidate(points, std::string());
        const gesture::Result result = gesture::QPointCloudRecognizer::Classify(candidate, *gestureSet, true, true);
        const bool asked = requieredGesture >= 0 && requieredGesture < static_cast<int>(gesturesToDraw.size()) &&
                           result.name == gesturesToDraw[static_cast<size_t>(requieredGesture)].name;
        // A lower score is a better match and must lie strictly below the threshold. A well drawn
        // shape that isn't the one asked for still counts as wrong.
        success = result.score < recognizeThreshold && asked;
        key = success ? "sabotage_draw_spell_casted" : "sabotage_draw_spell_wrong";
        if (success) args.emplace_back(result.name);
    }
    // Translated before args is moved into Show below. Without a localization service the bare key
    // is kept.
    message = LocalizationService::Instance() ? LocalizationService::Instance()->TranslateWith(key, args) : key;
    recognized = success;
    if (auto* text = recognizerMessage.Get()) {
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*text, FontTargetType::Custom3,
                                                             FontMaterialType::PrincipalColorNoStroke);
        LocalizedPanelText::Show(*text, key, std::move(args));
    }
    DisplayResultText();
    if (!success) {
        PlayHaptic(haptics::HapticType::Failure);
        return;
    }
    ++gesturesRecognized;
    SetFill(0.5f);
    if (!stepDoneSFX.empty()) TaskSound::Play(kSpellSoundRoot + stepDoneSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
    // With numOfGestures at 2, the first success asks for another shape, which also sets the fill
    // back to 0, and the second calls TriggerHeld with the fill left at 0.5.
    if (gesturesRecognized < numOfGestures) {
        SetRandomGesture();
        if (!onNextDrawSFX.empty()) TaskSound::Play(kSpellSoundRoot + onNextDrawSFX);
    } else {
        TriggerHeld();
    }
}

void DrawGesturesTaskWidget::DisplayResultText() {
    // Stops the running fade first, otherwise two sequences would set the alpha of the same text.
    // One full showing takes 0.3 + 1.3 + 0.3 = 1.9 seconds.
    if (resultText) resultText->Kill();
    ui::Text* text = recognizerMessage.Get();
    if (!text) return;
    resultText = tween::NewSequence();
    resultText->Append(ui::FadeTo(text, 1, 0.3f));
    resultText->AppendInterval(1.3f);
    resultText->Append(ui::FadeTo(text, 0, 0.3f));
}

void DrawGesturesTaskWidget::StopDrawingSFX() {
    if (drawingAudioSource.Get()) TaskSound::Stop(drawingAudioSource);
    // Clearing the reference lets release, close and disable each call this without stopping the
    // same source twice.
    drawingAudioSource = {};
}
