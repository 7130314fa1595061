#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace orc {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A label. Its text may carry markup (see RichText.h) such as inline icons, unless rich text
// is switched off, in which case every character is shown as written.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);  // positive sizes only; others are ignored
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich);

    // The text split for drawing, in the label's font size.
    const std::vector<TextRun>& Runs() const;
    // The characters a reader sees (markup and icons removed).
    std::string VisibleText() const { return orc::VisibleText(Runs()); }

private:
    std::string text_;
    float fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::Center;
    bool richText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
};

}  // namespace orc
