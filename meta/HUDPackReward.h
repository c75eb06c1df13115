#pragma once
// The rewards popup's panel for a won pack: the waiting pack; a tap opens it through the backend,
// plays the opening and queues its contents right behind it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/HUDReward.h"
#include "meta/HUDShopOpeningPack.h"
#include "online/records/ApiShopPack.h"
#include "online/records/ApiUserReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class HUDPackReward : public HUDReward {
public:
    void OnInit() override;
    void Render() override;
    void SetPackId(int32_t id) { packId = id; }
    void SetPackSku(std::string sku) { packSku = std::move(sku); }
    // The tap on the pack.
    void OpenPack();
    bool IsOpeningPack() const { return isOpeningPack; }

    float packOpeningDuration = 2;
    engine::Ref<HUDShopOpeningPack> openingPack;
    engine::Ref<ui::Image> packImage;
    engine::Ref<ui::Button> packButton;
    std::function<void(const std::vector<ApiUserReward>&)> onSuccess;

private:
    void ClosePack();

    std::shared_ptr<ApiShopPack> packToOpen;
    bool isOpeningPack = false;
    int32_t packId = -1;
    std::string packSku;
};
