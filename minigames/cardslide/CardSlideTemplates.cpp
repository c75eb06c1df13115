/*
 * Registers a template that lays out the card reader, wallet, card and machine, then adds a
 * CardSlideTaskWidget to the root and hands it the parts it does not look up itself. Object names
 * form the link for the rest: the widget's setup searches for LeftPart, RightPartContainer,
 * EnergyButton, CardSlideLed and Wallet. Animations are created idle, because the widget starts
 * them as the swipe proceeds.
 */
#include "minigames/cardslide/CardSlideTemplates.h"

#include <memory>
#include <string>

#include "minigames/cardslide/CardSlideTaskWidget.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"

namespace CardSlideTemplates {

namespace {
// The widget derives its timing from the vector size, so a change here needs only the bulb
// positions below to be adapted.
constexpr int kBulbs = 4;

// A plain 8 by 8 texture in one colour is enough, as the LED image is stretched to its own
// rectangle.
std::shared_ptr<render::Sprite> Led(render::Pixel colour, const char* name) {
    auto tex = std::make_shared<render::Texture>(8, 8, colour);
    return render::Sprite::FromTexture(tex, name);
}

ui::RectTransform& RectOf(engine::Component& c) { return *c.GetGameObject().GetComponent<ui::RectTransform>(); }

// Does not play on enable, since OpenMachine starts the tween, and does not loop, so the half
// stays open at its end.
AnchoredMovementAnimation* Half(engine::GameObject& g) {
    auto* move = g.AddComponent<AnchoredMovementAnimation>();
    move->playOnEnable = false;
    move->loop = false;
    return move;
}
}  // namespace

void Register(engine::Engine& e) {
    // Makes a repeated call harmless by leaving the first registration in place.
    if (e.HasTemplate(kCardSlide)) return;
    e.RegisterTemplate(kCardSlide, [](engine::GameObject& root) {
        using namespace layout;
        using namespace taskpanel;
        auto& panel = MakeRoot(root);
        auto& label = PanelText(panel, "PanelLabel", {0, 320}, {900, 60}, CardSlideTaskWidget::kInstructions, 36);
        auto& reader = FilledRect(panel, "CardReader", {-200, 190}, {560, 90}, {0.2f, 0.22f, 0.28f, 1});
        FilledRect(RectOf(reader), "ReaderSlot", {0, 0}, {540, 20}, {0.05f, 0.05f, 0.07f, 1}).raycastTarget = false;
        FilledRect(panel, "CardSlideLed", {120, 260}, {34, 34}, engine::Color::White());
        auto& wallet = FilledRect(panel, "Wallet", {-360, -140}, {300, 210}, {0.4f, 0.25f, 0.15f, 1});
        // Idle until the card becomes active, when the widget fades the wallet from full alpha to
        // a quarter.
        auto* fader = wallet.GetGameObject().AddComponent<GraphicFader>();
        fader->playOnEnable = false;
        fader->loop = false;
        fader->initialAlpha = 1;
        fader->targetAlpha = 0.25f;
        fader->duration = 0.3f;
        auto& cardImage = FilledRect(panel, "Card", {-360, -120}, {220, 130}, {0.85f, 0.88f, 0.95f, 1});
        FilledRect(RectOf(cardImage), "Stripe", {0, 30}, {220, 24}, {0.15f, 0.15f, 0.2f, 1}).raycastTarget = false;
        cardImage.GetGameObject().AddComponent<ImageHighligter>();
        // The highlighter sits on the same object as the slide component because the widget gets
        // it from slideElement's object.
        auto* card = cardImage.GetGameObject().AddComponent<HUDCardSlide>();
        card->slidingAreaRect = engine::Ref<ui::RectTransform>(&RectOf(reader));

        auto& machine = Centred(panel, "Machine", {280, -90}, {400, 380});
        FilledRect(machine, "Core", {0, 0}, {380, 340}, {0.1f, 0.12f, 0.2f, 1});
        // At 70 wide the button spans x from -35 to 35. The closed halves meet at 0 and overlap
        // it; opened, their inner edges are at -45 and 35, which clears it.
        auto& button = PanelButton(machine, "EnergyButton", {0, 0}, {70, 110}, {0.95f, 0.8f, 0.2f, 1});
        button.GetGameObject().AddComponent<ImageHighligter>();
        button.GetGameObject().AddComponent<ButtonHoldHelper>();
        auto& left = FilledRect(machine, "LeftPart", {-100, 0}, {200, 360}, {0.55f, 0.58f, 0.65f, 1});
        Half(left.GetGameObject());
        // The container carries the movement, so its visible child travels with it.
        auto& right = Centred(machine, "RightPartContainer", {100, 0}, {200, 360});
        FilledRect(right, "RightPart", {0, 0}, {200, 360}, {0.5f, 0.53f, 0.6f, 1});
        Half(right.GetGameObject());

        auto* w = root.AddComponent<CardSlideTaskWidget>();
        for (int i = 0; i < kBulbs; ++i) {
            // Places the four bulbs at x = -120, -40, 40 and 120, left to right, which is also the
            // order in which they light.
            auto& bulb = FilledRect(machine, "Bulb" + std::to_string(i), {-120.0f + 80.0f * static_cast<float>(i), 220},
                                    {40, 40}, {0.5f, 0.8f, 1, 1});
            // Starts dark; the widget activates it during opening.
            bulb.GetGameObject().SetActive(false);
            w->bulbsThunder.emplace_back(&bulb.GetGameObject());
        }
        for (int i = 0; i < 2; ++i) {
            const float x = i == 0 ? -230.0f : 230.0f;
            FilledRect(machine, "BarBack" + std::to_string(i), {x, 0}, {36, 340}, {0.05f, 0.05f, 0.08f, 1});
            auto& bar = FilledRect(machine, "ProgressBar" + std::to_string(i), {x, 0}, {28, 330}, {0.3f, 0.9f, 1, 1});
            // A vertical fill from the bottom lets SetFillAmount raise the bar with the charge.
            bar.type = ui::Image::Type::Filled;
            bar.fillMethod = ui::Image::FillMethod::Vertical;
            bar.fillOrigin = ui::Image::OriginBottom;
            w->progressBars.emplace_back(&bar);
        }
        w->slideElement = engine::Ref<HUDCardSlide>(card);
        w->panelLabel = engine::Ref<ui::Text>(&label);
        w->minTimeToSlide = 0.3f;
        w->maxTimeToSlide = 1.5f;
        w->ledRight = Led({60, 220, 90, 255}, "LedRight");
        w->ledWrong = Led({230, 50, 40, 255}, "LedWrong");
        w->ledOff = Led({50, 50, 55, 255}, "LedOff");
    });
}

}  // namespace CardSlideTemplates
