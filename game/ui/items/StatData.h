#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace orc::game {

// One stat line of an item view: the stat's picture and its value. The line is the picture's
// parent object, so showing and hiding it takes both along.
struct StatData {
    Ref<Image> statIcon;
    Ref<Text> statValueText;

    void Show() const;
    void Hide() const;
    void Show(const std::string& value) const;
    bool IsShown() const;
};

}  // namespace orc::game
