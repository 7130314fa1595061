/*
 * Holds a label's text and settings and splits the text into runs lazily: setters mark the cached
 * runs stale on a real change, and Runs rebuilds them when next asked.
 */
#include "engine/ui/Text.h"

namespace orc {

void Text::SetText(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    runsValid_ = false;
}

void Text::SetFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0) || size == fontSize_)
        return;
    fontSize_ = size;
    runsValid_ = false;
}

void Text::SetRichText(bool rich) {
    if (rich == richText_)
        return;
    richText_ = rich;
    runsValid_ = false;
}

const std::vector<TextRun>& Text::Runs() const {
    if (!runsValid_) {
        runs_ = richText_ ? ParseRichText(text_, fontSize_) : PlainTextRuns(text_, fontSize_);
        runsValid_ = true;
    }
    return runs_;
}

}  // namespace orc
