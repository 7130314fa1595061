#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace orc {

enum class TextRunKind {
    Text,       // plain characters in one style
    Icon,       // an inline picture, `<sprite name="Gold">`
    LineBreak,  // a new line ("\n" or `<br>`)
};

struct TextStyle {
    std::optional<Color> color;  // absent: the label's own colour
    bool bold = false;
    bool italic = false;
    float fontSize = 0;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    TextRunKind kind = TextRunKind::Text;
    std::string text;  // Text runs
    std::string icon;  // Icon runs: the sprite name
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Splits a label's text into runs for the renderer. Understood tags, case-insensitive:
//   <sprite name="Gold"> (quotes optional)      an inline icon
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color=red> ... </color>
//   <b> </b>   <i> </i>   <size=40> <size=150%> </size>   <br>
// Anything else that looks like a tag is kept as literal text, so a stray "<" in a message
// is shown rather than lost. Closing tags without an opening one are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, float baseFontSize);
// The same text without markup: only line breaks are split off.
std::vector<TextRun> PlainTextRuns(std::string_view text, float baseFontSize);
// What a reader sees, without the icons: the runs' characters with "\n" for line breaks.
std::string VisibleText(const std::vector<TextRun>& runs);

}  // namespace orc
