/*
 * Draws a thread as a line whose first point is its anchor and whose last point follows a spider,
 * and tests swipes against it. The web listens to the spider's movement and exit events; a cut or
 * an exit detaches it, starts the fade and raises the matching event. OnInit must fill the line's
 * points before the anchor or spider can be placed. The spider hears of a cut through onCutted, so
 * the two objects act on each other through listeners.
 */
#include "minigames/pieces/HUDSpiderWeb.h"

#include <cmath>
#include <string>

#include "core/pools/EffectManager.h"
#include "minigames/pieces/HUDSpider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "tasks/TaskSound.h"

void HUDSpiderWeb::OnCreate() {
    fader = engine::Ref<GraphicFader>(GetGameObject().GetComponent<GraphicFader>());
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

void HUDSpiderWeb::SetSpiderReference(HUDSpider& spider) {
    // Removes both listeners from the former spider, so that one can no longer move this thread.
    ClearSpiderReference();
    spiderReference = engine::Ref<HUDSpider>(&spider);
    engine::Ref<HUDSpiderWeb> self(this);
    movementListener_ = spider.onMovement.Add([self](HUDSpider& s) {
        if (auto* w = self.Get()) w->FollowSpider(s);
    });
    destroyListener_ = spider.onDestroy.Add([self](HUDSpider& s) {
        if (auto* w = self.Get()) w->OnSpiderDestroyed(s);
    });
}

void HUDSpiderWeb::ClearSpiderReference() {
    if (auto* spider = spiderReference.Get()) {
        spider->onMovement.Remove(movementListener_);
        spider->onDestroy.Remove(destroyListener_);
    }
    spiderReference.Reset();
}

void HUDSpiderWeb::OnInit() {
    auto* line = webRenderer.Get();
    if (!line) return;
    // All points start at the web's own origin; StickToPosition then writes the first and
    // FollowSpider the last. Both do nothing on an empty list.
    line->points.assign(numberOfSegments, engine::Vector2{0, 0});
    // Restores full opacity in case an earlier use ended in a fade.
    line->SetAlpha(1);
}

void HUDSpiderWeb::StickToPosition(engine::Vector3 worldPosition) {
    auto* line = webRenderer.Get();
    if (!line || line->points.empty()) return;
    const engine::Vector3 d = worldPosition - GetTransform().Position();
    line->points.front() = {d.x, d.y};
}

void HUDSpiderWeb::FollowSpider(HUDSpider& spider) {
    auto* line = webRenderer.Get();
    auto* mine = rectTransform.Get();
    auto* theirs = spider.GetRecTransform();
    if (!line || line->points.empty() || !mine || !theirs) return;
    // Points are relative to the web: with the web at (100, 300) and the spider at (100, -50), the
    // last point is (0, -350).
    line->points.back() = theirs->AnchoredPosition() - mine->AnchoredPosition();
}

void HUDSpiderWeb::OnSpiderDestroyed(HUDSpider& spider) {
    // Ignores an event from a spider that is no longer the attached one.
    if (spiderReference.Get() != &spider) return;
    ClearSpiderReference();
    FadeOut();
    onDestroy.Raise(*this);
}

void HUDSpiderWeb::CheckCutting(engine::Vector2 cutPosition, engine::Vector2 cutOrigin) {
    auto* line = webRenderer.Get();
    auto* rt = rectTransform.Get();
    if (!line || line->points.empty() || !rt) return;
    const engine::Vector2 web = rt->AnchoredPosition();
    const engine::Vector2 d = cutPosition - web;
    // The swipe must pass the web's x strictly, in either direction: for x = 100, 80 to 130
    // crosses, while 80 to 100 or a vertical swipe does not.
    const bool crossesX =
        (cutOrigin.x < web.x && web.x < cutPosition.x) || (cutPosition.x < web.x && web.x < cutOrigin.x);
    // Height is tested at the swipe's end point alone. With the web at y 300 and points from 0
    // down to -350, an end at y 200 gives -100 and hits.
    const bool atHeight = line->points.back().y <= d.y && d.y <= line->points.front().y;
    if (!crossesX || !atHeight) return;
    // Detached before onCutted, because the spider keeps raising onMovement as it falls and would
    // drag the thread's end along. It also keeps a second swipe from acting through the old link.
    ClearSpiderReference();
    TaskSound::Play(std::string(kSwordSoundFormat) + std::to_string(GetEngine().GetRandom().Range(1, 5)));
    CreateHitVFX(cutPosition);
    CreateSlashVFX(cutPosition, cutOrigin);
    FadeOut();
    onCutted.Raise(*this);
}

engine::Vector2 HUDSpiderWeb::HitPosition(engine::Vector2 cutPosition) const {
    const engine::Vector2 web = rectTransform.Get() ? rectTransform->AnchoredPosition() : engine::Vector2{};
    // Web x with the swipe's height: a web at x 100 and a cut at (130, 200) give (100, 200).
    return {web.x, web.y + (cutPosition - web).y};
}

void HUDSpiderWeb::CreateHitVFX(engine::Vector2 cutPosition) {
    auto* effects = EffectManager::Instance();
    // Parented beside the web, not under it, because the position set below is in the coordinates
    // the web itself uses.
    auto* vfx = effects ? effects->CreateAndParentTo(kHitVFX, GetTransform().Parent(), 0.5f) : nullptr;
    if (!vfx) return;
    if (auto* rt = vfx->GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition(HitPosition(cutPosition));
}

void HUDSpiderWeb::CreateSlashVFX(engine::Vector2 cutPosition, engine::Vector2 cutOrigin) {
    auto* effects = EffectManager::Instance();
    auto* vfx = effects ? effects->CreateAndParentTo(kSlashVFX, GetTransform().Parent(), 0.5f) : nullptr;
    if (!vfx) return;
    if (auto* rt = vfx->GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition(HitPosition(cutPosition));
    engine::Vector2 s = cutPosition - cutOrigin;
    const float len = std::sqrt(s.x * s.x + s.y * s.y);
    // Avoids dividing by zero; swipes that come through CheckCutting have a horizontal extent and
    // so a positive length.
    if (len > 0) s = s / len;
    const bool rightwards = cutPosition.x > cutOrigin.x;
    // A leftward swipe is mirrored by the negative x scale instead of being turned upside down.
    // For a direction of (-1, 0) the vector becomes (1, 0), so the angle is 0 and not 180.
    if (!rightwards) s = -s;
    auto& t = vfx->GetTransform();
    t.SetLocalScale({rightwards ? 1.0f : -1.0f, 1, 1});
    // The right axis along s: a turn about the screen axis.
    const float angle = std::atan2(s.y, s.x) * engine::Mathf::Rad2Deg;
    t.SetEulerAngles({0, 0, angle});
}

void HUDSpiderWeb::FadeOut() {
    if (auto* f = fader.Get()) f->FadeGraphic();
}

void HUDSpiderWeb::ReleaseWeb() {
    // Guards the event below: Release may end this web's life before onReleased can be raised.
    engine::Ref<HUDSpiderWeb> self(this);
    Release();
    if (self.Get()) onReleased.Raise(*this);
}

void HUDSpiderWeb::Reset() {
    ClearSpiderReference();
    // Stops a fade still in progress, so it cannot go on dimming the web in its next use.
    if (auto* f = fader.Get()) f->TryKillImageFade();
}
