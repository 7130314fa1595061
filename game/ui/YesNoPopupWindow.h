#pragma once

#include "game/ui/YesNoPopupWindowAbstract.h"

namespace orc::game {

// The game's confirm-or-cancel question (selling a building, leaving the level, buying a chest).
class YesNoPopupWindow : public YesNoPopupWindowAbstract<YesNoPopupWindow> {};

}  // namespace orc::game
