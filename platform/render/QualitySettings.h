#pragma once
// The renderer's graphics quality levels, by name, and the level in force.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace render {

class QualitySettings {
public:
    static QualitySettings& Of(engine::Engine& engine);
    const std::vector<std::string>& Names() const { return names_; }
    int GetQualityLevel() const { return level_; }
    // Out-of-range levels are clamped.
    void SetQualityLevel(int level);

private:
    std::vector<std::string> names_{"Low", "Medium", "High"};
    int level_ = 2;
};

}  // namespace render
