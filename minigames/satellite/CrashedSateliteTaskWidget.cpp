#include "minigames/satellite/CrashedSateliteTaskWidget.h"

#include "core/HapticsService.h"
#include "minigames/pieces/ComponentBelow.h"
#include "minigames/satellite/SatelliteFade.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

namespace {
void ShowComponent(GraphicFader* fader) {
    if (!fader) return;
    fader->TryKillImageFade();
    fader->GetGameObject().SetActive(true);
    if (auto* g = fader->graficReference.Get()) g->SetAlpha(1);
}
}  // namespace

void CrashedSateliteTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    auto& root = GetTransform();
    engine::Ref<CrashedSateliteTaskWidget> self(this);
    componentAFader = engine::Ref<GraphicFader>(ComponentBelow<GraphicFader>(root, "Component_A"));
    if (auto* a = componentAFader.Get()) {
        a->Initialize();
        auto screws = a->GetGameObject().GetComponentsInChildren<CrashedSateliteScrew>(true);
        if (!screws.empty()) {
            componentAScrew = engine::Ref<CrashedSateliteScrew>(screws.front());
            screws.front()->Initialize();
            screws.front()->SetTimeToUnScrew(screwDuration);
            Subscribe(*screws.front(), true);
        }
    }
    connection = engine::Ref<CrashedSateliteDraggablePart>(
        ComponentBelow<CrashedSateliteDraggablePart>(root, "Connection_Component_A"));
    dataCard =
        engine::Ref<CrashedSateliteDraggablePart>(ComponentBelow<CrashedSateliteDraggablePart>(root, "DataCard"));
    connectionDragTarget = engine::Ref<ui::RectTransform>(ComponentBelow<ui::RectTransform>(root, "UnplugPosition"));
    dataCardDragTarget = engine::Ref<ui::RectTransform>(ComponentBelow<ui::RectTransform>(root, "ExtractDataPosition"));
    if (auto* c = connection.Get()) {
        c->Initialize();
        c->SetSnapTarget(connectionDragTarget.Get(), componentsSnapDistance);
        connectionListener_ = c->AddOnSnapPositionReached([self](HUDDraggeableItem& p) {
            if (auto* w = self.Get()) w->OnConnectionUnplugged(p);
        });
    }
    if (auto* d = dataCard.Get()) {
        d->Initialize();
        d->SetSnapTarget(dataCardDragTarget.Get(), componentsSnapDistance);
        cardListener_ = d->AddOnSnapPositionReached([self](HUDDraggeableItem& p) {
            if (auto* w = self.Get()) w->OnDataCardExtracted(p);
        });
    }
    componentBFader = engine::Ref<GraphicFader>(ComponentBelow<GraphicFader>(root, "Component_B"));
    if (auto* b = componentBFader.Get()) {
        b->Initialize();
        for (auto* screw : b->GetGameObject().GetComponentsInChildren<CrashedSateliteScrew>(true)) {
            screw->Initialize();
            screw->SetTimeToUnScrew(screwDuration);
            Subscribe(*screw, false);
            componentBScrews.emplace_back(screw);
        }
    }
    progressBarContainer = engine::Ref<ui::RectTransform>(ComponentBelow<ui::RectTransform>(root, "ScrewProgressBar"));
    if (auto* bar = progressBarContainer.Get()) {
        progressBarFill = engine::Ref<ui::Image>(ComponentBelow<ui::Image>(bar->GetTransform(), "ProgressBarFill"));
        bar->SetSizeDelta(screwProgressBarMobileSize);
    }
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>())
        sizeListener_ = rt->AddDimensionsChangedListener([self] {
            auto* w = self.Get();
            if (!w) return;
            if (!w->HasInitialized()) w->Init();
            w->CatchBounds();
        });
}

void CrashedSateliteTaskWidget::Subscribe(CrashedSateliteScrew& screw, bool componentA) {
    engine::Ref<CrashedSateliteTaskWidget> self(this);
    ScrewListeners l;
    l.screw = engine::Ref<CrashedSateliteScrew>(&screw);
    l.start = screw.onStartScrew.Add([self](CrashedSateliteScrew& s) {
        if (auto* w = self.Get()) w->OnScrewStart(s);
    });
    l.turn = screw.onScrew.Add([self](CrashedSateliteScrew& s) {
        if (auto* w = self.Get()) w->OnScrewTurn(s);
    });
    l.release = screw.onReleaseScrew.Add([self](CrashedSateliteScrew& s) {
        if (auto* w = self.Get()) w->OnScrewRelease(s);
    });
    l.complete = screw.onScrewComplete.Add([self, componentA](CrashedSateliteScrew& s) {
        auto* w = self.Get();
        if (!w) return;
        if (componentA)
            w->OnComponentAScrewDone(s);
        else
            w->OnComponentBScrewDone(s);
    });
    screwListeners_.push_back(l);
}

void CrashedSateliteTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    for (auto& l : screwListeners_)
        if (auto* s = l.screw.Get()) {
            s->onStartScrew.Remove(l.start);
            s->onScrew.Remove(l.turn);
            s->onReleaseScrew.Remove(l.release);
            s->onScrewComplete.Remove(l.complete);
        }
    screwListeners_.clear();
    if (auto* c = connection.Get()) c->RemoveOnSnapPositionReached(connectionListener_);
    if (auto* d = dataCard.Get()) d->RemoveOnSnapPositionReached(cardListener_);
    if (auto* rt = GetGameObject().GetComponent<ui::RectTransform>(); rt && sizeListener_ >= 0)
        rt->RemoveDimensionsChangedListener(sizeListener_);
}

void CrashedSateliteTaskWidget::OnShown() {
    LocalTaskWidget::OnShown();
    CatchBounds();
}

void CrashedSateliteTaskWidget::CatchBounds() {
    if (auto* d = dataCard.Get()) d->CatchBoundsWorldCorners();
    if (auto* c = connection.Get()) c->CatchBoundsWorldCorners();
}

void CrashedSateliteTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ShowComponent(componentAFader.Get());
    ShowComponent(componentBFader.Get());
    if (auto* a = componentAScrew.Get()) {
        a->ResetScrew();
        a->Highlight(true);
        a->SetCanScrew(true);
    }
    for (auto& b : componentBScrews)
        if (auto* s = b.Get()) {
            s->ResetScrew();
            s->Highlight(false);
            s->SetCanScrew(false);
        }
    if (auto* c = connection.Get()) {
        c->ResetDraggeableItem();
        c->SetCanDrag(false);
    }
    if (auto* d = dataCard.Get()) {
        d->ResetDraggeableItem();
        d->SetCanDrag(false);
    }
    SetFill(0);
    ShowBar(false);
}

void CrashedSateliteTaskWidget::ShowBar(bool on) {
    if (auto* bar = progressBarContainer.Get()) bar->GetGameObject().SetActive(on);
}

void CrashedSateliteTaskWidget::SetFill(float value) {
    if (auto* fill = progressBarFill.Get()) fill->SetFillAmount(value);
}

void CrashedSateliteTaskWidget::OnScrewStart(CrashedSateliteScrew& screw) {
    ShowBar(true);
    if (auto* bar = progressBarContainer.Get()) {
        bar->GetTransform().SetParent(&screw.GetTransform(), false);
        bar->SetAnchoredPosition({0, 0});
        bar->GetTransform().SetLocalPosition({0, 0, 0});
    }
    SetFill(screw.GetCurrentScrewProgress());
}

void CrashedSateliteTaskWidget::OnScrewTurn(CrashedSateliteScrew& screw) { SetFill(screw.GetCurrentScrewProgress()); }

void CrashedSateliteTaskWidget::OnScrewRelease(CrashedSateliteScrew&) { ShowBar(false); }

void CrashedSateliteTaskWidget::OnComponentAScrewDone(CrashedSateliteScrew& screw) {
    ShowBar(false);
    screw.SetCanScrew(false);
    screw.FadeOut();
    if (auto* c = connection.Get()) c->SetCanDrag(true);
}

void CrashedSateliteTaskWidget::OnConnectionUnplugged(HUDDraggeableItem&) {
    PlayHaptic(haptics::HapticType::LightImpact);
    if (auto* c = connection.Get()) {
        c->SetCanDrag(false);
        c->FadeOut();
    }
    auto* a = componentAFader.Get();
    if (!a) return;
    engine::Ref<CrashedSateliteTaskWidget> self(this);
    SatelliteFade::FadeOut(*a, [self] {
        auto* w = self.Get();
        if (!w) return;
        for (auto& b : w->componentBScrews)
            if (auto* s = b.Get()) {
                s->SetCanScrew(true);
                s->Highlight(true);
            }
        if (auto* fader = w->componentAFader.Get()) fader->GetGameObject().SetActive(false);
    });
}

void CrashedSateliteTaskWidget::OnComponentBScrewDone(CrashedSateliteScrew& screw) {
    ShowBar(false);
    screw.SetCanScrew(false);
    screw.FadeOut();
    for (auto& b : componentBScrews)
        if (auto* s = b.Get(); s && s->GetCurrentScrewProgress() < 1) return;
    auto* b = componentBFader.Get();
    if (!b) return;
    engine::Ref<CrashedSateliteTaskWidget> self(this);
    SatelliteFade::FadeOut(*b, [self] {
        auto* w = self.Get();
        if (!w) return;
        if (auto* d = w->dataCard.Get()) d->SetCanDrag(true);
        if (auto* fader = w->componentBFader.Get()) fader->GetGameObject().SetActive(false);
    });
    TaskSound::Play(kCaseSound);
}

void CrashedSateliteTaskWidget::OnDataCardExtracted(HUDDraggeableItem&) {
    PlayHaptic(haptics::HapticType::MediumImpact);
    if (auto* d = dataCard.Get()) {
        d->SetCanDrag(false);
        d->FadeOut();
    }
    CompletedTask();
}
