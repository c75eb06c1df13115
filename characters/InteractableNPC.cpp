/*
 * Puts a pooled character body under this object, dresses it, and lets it react to the nearest
 * MenuInteractableObject up the parent chain. Init fetches the body and hooks the callbacks;
 * outfit changes only raise isDirty, and OnUpdate applies them once a body exists. The range and
 * target callbacks compare with the stored flags, so emotes and outline change only when the state
 * does.
 */
#include "characters/InteractableNPC.h"

#include "characters/BaseCharacterEquipment.h"
#include "characters/CharacterBody.h"
#include "core/CompositeFormat.h"
#include "core/ColorManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/pools/PoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "world/MenuInteractableObject.h"
#include "world/MeshHighlighter.h"
#include "world/SortableRenderer.h"

void InteractableNPC::OnStart() { Init(); }

void InteractableNPC::Init() {
    // The body doubles as the mark that setup is done: a second call would otherwise add another
    // body and hook the callbacks twice. When the pool gives no object nothing is set, so a later
    // call can try again.
    if (characterBody) return;
    PoolManager* pools = PoolManager::HasInstance() ? PoolManager::Instance() : nullptr;
    engine::GameObject* go = pools ? pools->GetObject(kBodyTemplate, &GetTransform()) : nullptr;
    if (!go) return;
    go->SetActive(true);
    characterBody = go->GetComponent<CharacterBody>();
    if (!characterBody) characterBody = go->AddComponent<CharacterBody>();
    // The search starts at this object and climbs until the first match, so the closest ancestor
    // wins; finding none leaves the NPC without reactions.
    for (engine::Transform* t = &GetTransform(); t && !interactableObject; t = t->Parent())
        interactableObject = t->GetGameObject().GetComponent<MenuInteractableObject>();
    sortableRenderer = GetGameObject().GetComponent<SortableRenderer>();
    if (MenuInteractableObject* o = interactableObject.Get()) {
        // The callbacks stay in the other object's lists, so they hold a Ref and check it rather
        // than keep a bare pointer to an NPC that may be destroyed first.
        engine::Ref<InteractableNPC> self(this);
        o->onActionHighlight.push_back([self](InteractableActor&, bool active) {
            if (InteractableNPC* n = self.Get()) n->OnActionHighlight(active);
        });
        o->onRangeHighlight.push_back([self](InteractableActor&, bool active) {
            if (InteractableNPC* n = self.Get()) n->OnRangeHighlight(active);
        });
        o->OnTrigger.push_back([self] {
            if (InteractableNPC* n = self.Get()) n->OnUse();
        });
    }
    characterBody->Init();
    isDirty = true;
}

void InteractableNPC::SetOutfit(std::vector<int32_t> ids) {
    // Several calls before the next update cost one dressing, and a call made before Init waits,
    // since the flag stays raised until there is a body.
    outfitIds = std::move(ids);
    isDirty = true;
}

void InteractableNPC::OnUpdate() {
    if (isDirty && characterBody) ApplyOutfit();
}

void InteractableNPC::ApplyOutfit() {
    CharacterBody* body = characterBody.Get();
    // The gender comes first because the cosmetics below go to whichever body is current.
    body->SetGendre(currentGender, false, false);
    outfitCosmetics.clear();
    const DataService* data = DataService::HasInstance() ? DataService::Instance() : nullptr;
    for (int32_t id : outfitIds) {
        auto cosmetic = data ? data->GetCosmeticById(id) : nullptr;
        body->EquipCosmeticItemToCurrentBody(cosmetic);
        // An id without a cosmetic still adds its null, which keeps this list in step with
        // outfitIds: ids 5 and 9 with 9 unknown give the cosmetic of 5, then null.
        outfitCosmetics.push_back(cosmetic);
    }
    body->SetOutlineState(true);
    if (SortableRenderer* s = sortableRenderer.Get()) s->MarkAsDirty();
    isDirty = false;
}

void InteractableNPC::OnRangeHighlight(bool active) {
    if (active == isInRange) return;
    isInRange = active;
    // Reached on both edges, so the same dance plays on coming into range and on leaving it.
    if (CharacterBody* body = characterBody.Get()) body->TriggerEmote(kRangeDance);
}

void InteractableNPC::OnActionHighlight(bool active) {
    if (active == isInActionRange) return;
    isInActionRange = active;
    if (!active) {
        SetOutline(false);
        return;
    }
    if (CharacterBody* body = characterBody.Get()) body->TriggerEmote(kGreetingDance);
    SetOutline(true);
}

void InteractableNPC::SetOutline(bool state) {
    // The highlighter is set up at the first call that finds one on the current body, then kept.
    // Without one the method returns and the next call looks again.
    if (!highlighter) {
        CharacterBody* body = characterBody.Get();
        BaseCharacterEquipment* current = body ? body->CurrentBody() : nullptr;
        MeshHighlighter* h = current ? current->GetGameObject().GetComponent<MeshHighlighter>() : nullptr;
        if (!h) return;
        std::vector<engine::Ref<render::Renderer>> renderers;
        for (render::Renderer* r : current->GetRenderers()) renderers.emplace_back(r);
        h->SetRenderers(std::move(renderers));
        const engine::Color warm = ColorManager::FromHex(kOutlineColor);
        h->SetOutlineColor(warm);
        h->SetHighlightColor(warm);
        h->Init();
        highlighter = h;
    }
    MeshHighlighter* h = highlighter.Get();
    state ? h->OnHighlight() : h->OnClearHighlight();
}

void InteractableNPC::OnUse() {
    // An empty name means a silent NPC; a name such as "Hello" would play "Sounds/SFX/Hello".
    if (onInteracctionSFX.empty()) return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(StringFormat(kSoundPath, onInteracctionSFX), AudioType::Effect, 1);
}
