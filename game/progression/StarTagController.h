#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"

namespace orc::game {

// A row of star pictures: as many shown as the difficulty can award, the earned ones lit.
class StarTagController : public Component {
public:
    // Shows the tag, then lights `stars` of the difficulty's stars.
    void ShowStars(Enums::LevelDifficulty levelDifficulty, int stars);
    // Star i is white when i < stars, else dimmed; shown only when the difficulty awards it.
    void RefershStars(Enums::LevelDifficulty levelDifficulty, int stars);

    // Authored: the star pictures, in order.
    void SetStarsImages(std::vector<Image*> images);
    const std::vector<Ref<Image>>& StarsImages() const { return _starsImages; }

private:
    std::vector<Ref<Image>> _starsImages;
};

}  // namespace orc::game
