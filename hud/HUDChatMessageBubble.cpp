/*
 * Fits a chat message into a speech bubble, sizes the sprite round the text and fades both in and
 * out. SetMessage and SetDirectionAndOffsset only store values and mark the layout dirty; the next
 * OnUpdate measures the text, then resizes and moves the bubble once. Animate restarts the fade,
 * and its end hides the object and drops the text's sub-mesh. Message lengths are counted in UTF-8
 * characters, not bytes.
 */
#include "hud/HUDChatMessageBubble.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tweens.h"
#include "world/SortableRenderer.h"

namespace {
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
// Bytes of the UTF-8 character starting with c (1 for a stray continuation byte).
size_t CharacterBytes(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // A sequence cut off at the end of the text is shortened to the bytes that remain, so i
        // never passes text.size().
        const size_t n = std::min(CharacterBytes(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

std::string HUDChatMessageBubble::FirstCharacters(const std::string& text, size_t count) {
    std::string out;
    size_t taken = 0;
    for (const std::string& c : Characters(text)) {
        if (taken++ == count) break;
        out += c;
    }
    return out;
}

// Fills lineChars until the line is full, then breaks at its last space and carries the rest over.
// With 8 characters a line, "good game all" fills up at "good gam", is cut back to "good", and
// "gam" grows into "game all" on the second line. A word longer than a line is split at the limit.
std::string HUDChatMessageBubble::VisibleText(const std::string& text, size_t lineCharacters, int maxLines,
                                              size_t maxVisible) {
    const std::vector<std::string> chars = Characters(text);
    std::vector<std::string> lines(1);
    std::vector<size_t> lengths(1, 0);
    size_t lastSpace = std::string::npos;  // in the current line, by character
    std::vector<std::string> lineChars;
    size_t shown = 0;
    auto flush = [&] {
        std::string line;
        for (const auto& c : lineChars) line += c;
        lines.back() = line;
    };
    for (const std::string& c : chars) {
        if (shown == maxVisible) break;
        if (lineChars.size() == lineCharacters) {
            if (static_cast<int>(lines.size()) == maxLines) break;
            std::vector<std::string> carry;
            if (lastSpace != std::string::npos) {
                // The space itself is dropped. It was the latest one in the line, so the carried
                // part has none and lastSpace starts afresh.
                carry.assign(lineChars.begin() + static_cast<long>(lastSpace) + 1, lineChars.end());
                lineChars.resize(lastSpace);
            }
            flush();
            lines.emplace_back();
            lineChars = carry;
            lastSpace = std::string::npos;
        }
        if (c == " ") {
            if (lineChars.empty()) continue;  // no line starts with a space
            lastSpace = lineChars.size();
        }
        lineChars.push_back(c);
        // Carried characters were counted when first pushed, so a wrap leaves shown unchanged.
        ++shown;
    }
    flush();
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + Trim(lines[i]);
    return out;
}

void HUDChatMessageBubble::Init() {
    // The setters call Init too. The guard keeps bubbleInitialPosition at the spot from before
    // UpdateLayout moved the bubble; taken again later, it would add one height shift to the next.
    if (initialized) return;
    initialized = true;
    bubbleRender = GetGameObject().GetComponent<render::SpriteRenderer>();
    if (engine::Transform* t = TransformExtensions::FindRecursive(&GetTransform(), "Text"))
        messageText = t->GetGameObject().GetComponent<render::TextRenderer>();
    bubbleInitialPosition = GetTransform().LocalPosition();
}

const std::string& HUDChatMessageBubble::Message() const {
    static const std::string empty;
    return messageText.Get() ? messageText->text : empty;
}

void HUDChatMessageBubble::SetMessage(const std::string& message) {
    Init();
    std::string text = message;
    // At most 65 characters survive, below the 66 that VisibleText may show, so only the line
    // limit can cut more.
    if (Characters(text).size() > MAX_LENGTH) text = Trim(FirstCharacters(text, MAX_LENGTH));
    // A sub-mesh left from the previous text would size the bubble for that text; UpdateLayout
    // looks for the new one.
    DropSubMesh();
    if (render::TextRenderer* t = messageText.Get())
        t->text = VisibleText(text, LINE_CHARACTERS, MAX_LINES, MAX_VISIBLE_CHARACTERS);
    isDirty = true;
}

void HUDChatMessageBubble::SetDirectionAndOffsset(float offset, float direction) {
    Init();
    if (!bubbleRender.Get()) return;
    messageOffset = offset * direction;
    messageDirection = direction;
    bubbleRender->flipX = direction > 0;
    isDirty = true;
}

void HUDChatMessageBubble::OnUpdate() { UpdateLayout(); }

void HUDChatMessageBubble::TakeSubMesh() {
    render::TextRenderer* t = messageText.Get();
    if (!t) return;
    if (!subMeshRenderer && t->GetTransform().ChildCount() > 0)
        subMeshRenderer = t->GetTransform().GetChild(0)->GetGameObject().GetComponent<render::Renderer>();
    if (render::Renderer* sub = subMeshRenderer.Get()) {
        auto* sorter = sub->GetGameObject().GetComponent<SortableRenderer>();
        if (!sorter) sorter = sub->GetGameObject().AddComponent<SortableRenderer>();
        sorter->isAutomatic = true;
        sorter->baseOffset = SUB_MESH_BASE_OFFSET;
    }
}

void HUDChatMessageBubble::DropSubMesh() {
    render::Renderer* sub = subMeshRenderer.Get();
    // The sorter marks a child that TakeSubMesh has adopted; a child without it is only forgotten,
    // not destroyed.
    if (sub && sub->GetGameObject().GetComponent<SortableRenderer>()) engine::Destroy(&sub->GetGameObject());
    subMeshRenderer.Reset();
}

void HUDChatMessageBubble::UpdateLayout() {
    if (!isDirty) return;
    TakeSubMesh();
    render::TextRenderer* t = messageText.Get();
    // Laid out now: the text may not have been drawn since it changed.
    if (t) t->Measure(render::RenderSystem::Fonts(GetEngine()));
    float w = t ? std::max(t->RenderedWidth(), 0.1f) : 0.0f;
    float h = t ? std::max(t->RenderedHeight(), t->lineHeight) : 0.0f;
    if (render::Renderer* sub = subMeshRenderer.Get()) {
        const render::Bounds b = sub->WorldBounds();
        // With a sub-mesh, its bounds replace the measured size. Height is read from z, the axis
        // along which the bubble is also raised.
        w = b.size.x;
        h = b.size.z;
    }
    if (render::SpriteRenderer* s = bubbleRender.Get()) s->size = {w + 1.0f, h + 1.0f};
    const float side = messageDirection >= 0 ? 1.0f : -1.0f;
    // Half the text's width, roughly, pushes the bubble sideways and its height lifts it. With
    // messageOffset -0.15, direction -1, w 2 and h 1, x is -0.15 - 0.9 = -1.05 and z rises by
    // 0.55.
    GetTransform().SetLocalPosition(
        {messageOffset + side * w * 0.45f, bubbleInitialPosition.y, bubbleInitialPosition.z + h * 0.55f});
    isDirty = false;
}

void HUDChatMessageBubble::KillAnimation() {
    if (animationSequence && animationSequence->IsActive()) animationSequence->Kill(false);
    animationSequence.reset();
    GetGameObject().SetActive(false);
}

void HUDChatMessageBubble::Animate() {
    KillAnimation();
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    animationSequence = GetAnimatioSequence();
    if (!animationSequence) return;
    engine::Ref<HUDChatMessageBubble> self(this);
    const tween::Tween* mine = animationSequence.get();
    auto end = [self, mine] {
        // Both callbacks lead here, and a replaced sequence may still report. Only the sequence
        // still held counts, and OnAnimationEnd clears it, so the end is handled once. The pointer
        // mine is compared, not dereferenced.
        if (auto* b = self.Get(); b && b->animationSequence.get() == mine) b->OnAnimationEnd();
    };
    animationSequence->OnComplete(end);
    animationSequence->OnKill(end);
}

tween::SequencePtr HUDChatMessageBubble::GetAnimatioSequence() {
    engine::Ref<HUDChatMessageBubble> self(this);
    auto alpha = [self](float a) {
        if (auto* b = self.Get()) {
            if (auto* s = b->bubbleRender.Get()) s->color.a = a;
            if (auto* t = b->messageText.Get()) t->color.a = a;
        }
    };
    auto seq = tween::NewSequence();
    auto in = tween::To<float>([] { return 0.0f; }, alpha, 1.0f, 0.25f);
    in->From(0.0f);
    seq->Append(in);
    // With the default animDuration the whole run is 0.25 + 3.25 + 0.25 = 3.75 s.
    seq->AppendInterval(animDuration);
    auto out = tween::To<float>([] { return 1.0f; }, alpha, 0.0f, 0.25f);
    seq->Append(out);
    return seq;
}

void HUDChatMessageBubble::OnAnimationEnd() {
    animationSequence.reset();
    GetGameObject().SetActive(false);
    DropSubMesh();
}
