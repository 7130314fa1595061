/*
 * Lights and hides a row of star pictures for one difficulty. ShowStars activates the tag's object
 * and hands over to RefershStars, which sets the colour and visibility of each picture by its
 * index.
 */
#include "game/progression/StarTagController.h"

#include "engine/core/GameObject.h"
#include "game/core/Constants.h"

namespace orc::game {

namespace {
Color ToColor(const Constants::Colour& colour) {
    return {colour.R, colour.G, colour.B, colour.A};
}
}  // namespace

void StarTagController::SetStarsImages(std::vector<Image*> images) {
    // Replaces the whole row. Null pictures keep their slot, so the index of the later ones still
    // matches their star.
    _starsImages.clear();
    for (Image* image : images)
        _starsImages.emplace_back(image);
}

void StarTagController::ShowStars(Enums::LevelDifficulty levelDifficulty, int stars) {
    gameObject().SetActive(true);
    RefershStars(levelDifficulty, stars);
}

void StarTagController::RefershStars(Enums::LevelDifficulty levelDifficulty, int stars) {
    const int shown = Constants::MAX_STARS_COUNT_PER_DIFFICULTY[levelDifficulty];
    for (int i = 0; i < static_cast<int>(_starsImages.size()); ++i) {
        Image* image = _starsImages[static_cast<std::size_t>(i)].Get();
        if (image == nullptr)
            continue;
        // Colour and visibility are set separately: with 2 stars, pictures 0 and 1 turn white and
        // the rest dimmed, even those hidden by the next line.
        image->SetColor(ToColor(i < stars ? Constants::WHITE : Constants::BLACK_TRANSPARENT));
        image->gameObject().SetActive(i < shown);
    }
}

}  // namespace orc::game
