/*
 * Holds the tuning of the reeling mini-game as a set of linear formulas. Each setting has a base
 * value and three weights, and Evaluate() turns them into one number for a given catch and rod,
 * independently of the other settings.
 */
#pragma once

// One tuning value of the reeling mini-game, weighted by the catch and the rod.
struct DataFishingMinigameConfigItemWeight {
    float baseValue = 0.0f;
    float fishRarity = 0.0f;
    float fishWeight = 0.0f;
    float rodRarity = 0.0f;

    // The sum is not clamped, and a negative weight lowers it. With baseValue 2, fishWeight 1,
    // fishRarity 0.5 and rodRarity -1, the ratios 0.5, 1 and 1 give 2 + 0.5 + 0.5 - 1 = 2. Ratios
    // of 0 leave baseValue.
    float Evaluate(float weightRatio, float fishRarityRatio, float rodRarityRatio) const {
        return baseValue + fishWeight * weightRatio + fishRarity * fishRarityRatio + rodRarity * rodRarityRatio;
    }

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("baseValue", s.baseValue);
        v("fishRarity", s.fishRarity);
        v("fishWeight", s.fishWeight);
        v("rodRarity", s.rodRarity);
    }
};

struct DataFishingMinigameConfig {
    DataFishingMinigameConfigItemWeight barWidthRatio;
    DataFishingMinigameConfigItemWeight barSmoothTime;
    DataFishingMinigameConfigItemWeight barRefreshTime;
    DataFishingMinigameConfigItemWeight barFrecuency;
    DataFishingMinigameConfigItemWeight barAmplitud;
    DataFishingMinigameConfigItemWeight hookSpeed;
    DataFishingMinigameConfigItemWeight progressIncreaseSpeed;
    DataFishingMinigameConfigItemWeight progressDecreaseSpeed;

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("barWidthRatio", s.barWidthRatio);
        v("barSmoothTime", s.barSmoothTime);
        v("barRefreshTime", s.barRefreshTime);
        // The key is spelled like the member; changing it changes the format that is read and
        // written.
        v("barFrecuency", s.barFrecuency);
        v("barAmplitud", s.barAmplitud);
        v("hookSpeed", s.hookSpeed);
        v("progressIncreaseSpeed", s.progressIncreaseSpeed);
        v("progressDecreaseSpeed", s.progressDecreaseSpeed);
    }
};
