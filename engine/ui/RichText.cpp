/*
 * Parses a label's markup in one pass from left to right. ParseRichText offers each possible tag
 * to a RunBuilder, which either changes its current formatting, adds an icon or line break, or
 * refuses; refused text goes in as ordinary characters. The builder stamps each run with the style
 * in force when the run is created, so later tags never alter earlier runs. PlainTextRuns uses the
 * same builder but offers it no tags, and VisibleText turns finished runs back into a string.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/base/HexDigit.h"

namespace orc {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Removes a single matching pair of quotes and the space outside it. The length test keeps a lone
// quote character from serving as both ends.
std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

// Accepts 3, 4, 6 or 8 digits after the "#", and gives no colour for other lengths or when a
// character is not a hex digit. Forms without alpha are opaque.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex.front() != '#')
        return std::nullopt;
    hex.remove_prefix(1);
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        // The bound is tested before the write, so a ninth digit ends the parse instead of running
        // past the array.
        if (i >= d.size() || (d[i] = HexDigitValue(hex[i])) < 0)
            return std::nullopt;
    }
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.5.
    auto pair = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
    // Multiplying by 17 doubles the digit, so short and long forms agree: "f" is 15 * 17 = 255,
    // the same as "ff".
    auto single = [&](int i) { return static_cast<float>(d[i] * 17) / 255.0f; };
    switch (hex.size()) {
        case 3:
            return Color{single(0), single(1), single(2), 1};
        case 4:
            return Color{single(0), single(1), single(2), single(3)};
        case 6:
            return Color{pair(0), pair(2), pair(4), 1};
        case 8:
            return Color{pair(0), pair(2), pair(4), pair(6)};
        default:
            return std::nullopt;
    }
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    // A malformed "#" value falls through to the names, where nothing starts with "#", and so ends
    // without a colour.
    if (auto hex = ParseHexColor(value))
        return hex;
    static const std::pair<const char*, Color> kNamed[] = {
        {"white", Color::White()},   {"black", Color::Black()},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    };
    const std::string name = Lower(value);
    for (const auto& [n, c] : kNamed) {
        if (name == n)
            return c;
    }
    return std::nullopt;
}

std::optional<float> ParseNumber(std::string_view s) {
    s = Trim(s);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must use up the whole string, so "12px" is refused. The negated comparison turns
    // away NaN as well as negative values.
    if (ec != std::errc() || end != s.data() + s.size() || !(value >= 0))
        return std::nullopt;
    return value;
}

// Takes a plain number as it is and a percentage relative to `baseSize`, which ApplyTag sets to
// the size in force. Nested percentages therefore multiply: from 20, 150% gives 30, and another
// 150% inside it gives 45.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    value = Unquote(value);
    if (!value.empty() && value.back() == '%') {
        auto percent = ParseNumber(value.substr(0, value.size() - 1));
        if (!percent)
            return std::nullopt;
        return baseSize * *percent / 100.0f;
    }
    return ParseNumber(value);
}

// The value of `name=` among a tag's attributes, e.g. `sprite="Sheet" name="Gold"`.
std::optional<std::string> AttributeValue(std::string_view body, std::string_view attribute) {
    std::size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        const std::size_t keyStart = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        const std::string key = Lower(body.substr(keyStart, i - keyStart));
        // A word without "=" directly after it is skipped. This is how the tag's own name is
        // passed over in `sprite name="Gold"`.
        if (i >= body.size() || body[i] != '=')
            continue;
        ++i;
        std::size_t valueStart = i;
        std::size_t valueEnd;
        if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
            const char quote = body[i];
            const std::size_t close = body.find(quote, i + 1);
            // Without its closing quote the value has no known end, so the search gives up, and
            // the caller keeps the tag as text.
            if (close == std::string_view::npos)
                return std::nullopt;
            valueStart = i + 1;
            valueEnd = close;
            i = close + 1;
        } else {
            while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])))
                ++i;
            valueEnd = i;
        }
        // Keys were lowered above, so `attribute` must be given in lower case. The value keeps its
        // case, and the first match wins.
        if (key == attribute)
            return std::string(body.substr(valueStart, valueEnd - valueStart));
    }
    return std::nullopt;
}

// Collects runs while tracking the open formatting. Colours and sizes are stacks, so a closing tag
// brings back the outer value; bold and italic need only a depth. As the four are separate, tags
// of different kinds may overlap without being properly nested.
class RunBuilder {
public:
    explicit RunBuilder(float baseSize) : baseSize_(baseSize) {}

    TextStyle Style() const {
        TextStyle s;
        if (!colors_.empty())
            s.color = colors_.back();
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        s.fontSize = sizes_.empty() ? baseSize_ : sizes_.back();
        return s;
    }

    void AddChar(char c) {
        // Dropping the carriage return makes "\r\n" a single line break.
        if (c == '\r')
            return;
        if (c == '\n') {
            AddLineBreak();
            return;
        }
        const TextStyle style = Style();
        // Characters join the last run while the style stays equal, so tags without lasting effect
        // do not split the text: "a<b></b>b" is one run, "ab".
        if (runs_.empty() || runs_.back().kind != TextRunKind::Text || runs_.back().style != style) {
            runs_.push_back({TextRunKind::Text, {}, {}, style});
        }
        runs_.back().text.push_back(c);
    }
    void AddText(std::string_view s) {
        for (char c : s)
            AddChar(c);
    }
    void AddLineBreak() { runs_.push_back({TextRunKind::LineBreak, {}, {}, Style()}); }
    void AddIcon(std::string name) { runs_.push_back({TextRunKind::Icon, {}, std::move(name), Style()}); }

    // Applies a tag; false when it is not one this parser knows (the caller keeps it as text).
    bool ApplyTag(std::string_view body) {
        body = Trim(body);
        if (body.empty())
            return false;
        const bool closing = body.front() == '/';
        if (closing)
            body.remove_prefix(1);
        // The delimiter stays at the front of `rest`, which lets the checks below tell `color=red`
        // from `color red`.
        const std::size_t nameEnd = body.find_first_of("= \t");
        const std::string name = Lower(body.substr(0, nameEnd));
        const std::string_view rest =
            nameEnd == std::string_view::npos ? std::string_view{} : body.substr(nameEnd);

        if (closing) {
            // A closing tag takes no value or attributes; with any, it is left as text.
            if (!rest.empty())
                return false;
            if (name == "color")
                return Pop(colors_);
            if (name == "size")
                return Pop(sizes_);
            if (name == "b")
                return Decrement(bold_);
            if (name == "i")
                return Decrement(italic_);
            return false;
        }
        if (rest.empty() && (name == "b" || name == "i" || name == "br")) {
            if (name == "b")
                ++bold_;
            if (name == "i")
                ++italic_;
            if (name == "br")
                AddLineBreak();
            return true;
        }
        if (name == "sprite") {
            // The whole body is searched, so the name is also found after a sheet, as in
            // `sprite="Sheet" name="Gold"`.
            auto icon = AttributeValue(body, "name");
            if (!icon || icon->empty())
                return false;
            AddIcon(*icon);
            return true;
        }
        if ((name == "color" || name == "size") && !rest.empty() && rest.front() == '=') {
            const std::string_view value = rest.substr(1);
            if (name == "color") {
                auto color = ParseColor(value);
                // Refusing before the push leaves the stack unchanged when the value can't be
                // read.
                if (!color)
                    return false;
                colors_.push_back(*color);
            } else {
                auto size = ParseSize(value, Style().fontSize);
                if (!size)
                    return false;
                sizes_.push_back(*size);
            }
            return true;
        }
        return false;
    }

    // Moves the runs out, so it is the builder's last call.
    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    template <typename T>
    static bool Pop(std::vector<T>& stack) {
        // An unmatched closing tag still reports success, which makes the caller drop it rather
        // than show it.
        if (!stack.empty())
            stack.pop_back();
        return true;
    }
    static bool Decrement(int& depth) {
        // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
        if (depth > 0)
            --depth;
        return true;
    }

    float baseSize_;
    std::vector<TextRun> runs_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0;
    int italic_ = 0;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float baseFontSize) {
    RunBuilder builder(baseFontSize);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t nextOpen = text.find('<', i + 1);
            // The ">" must come before any further "<". In "1 < 2 <b>x</b>" the first "<" is thus
            // literal, while the bold tag after it still works.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                builder.ApplyTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // After a refused tag only its "<" is added here; the scan resumes at the next character,
        // so the rest follows as text.
        builder.AddChar(text[i]);
        ++i;
    }
    return builder.Take();
}

std::vector<TextRun> PlainTextRuns(std::string_view text, float baseFontSize) {
    RunBuilder builder(baseFontSize);
    builder.AddText(text);
    return builder.Take();
}

std::string VisibleText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        if (run.kind == TextRunKind::Text)
            out += run.text;
        if (run.kind == TextRunKind::LineBreak)
            out += '\n';
    }
    return out;
}

}  // namespace orc
