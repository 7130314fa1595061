/*
 * Turns a frame's user-interface draw lists into ImGui geometry and hands it to the GL backend.
 * Create must succeed first, because it sets up the ImGui context, the font texture and the sprite
 * atlas that drawing shares. Render then opens an ImGui frame and sends the lists through
 * DrawList, which builds an ItemFrame per item, applies its clip and passes it to DrawImage or
 * DrawText. Those two work in the item's own units and leave the conversion to pixels to
 * ItemFrame::Map, so flat and projected items share one path.
 */
#include "app/client/InterfaceRenderer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/client/FillShape.h"
#include "app/client/ImGuiGl.h"
#include "app/client/SpriteAtlas.h"
#include "engine/base/Log.h"
#include "engine/ui/SpriteRegistry.h"

namespace orc::app {

// Maps an element's own units (x right, y up from its lower-left corner) to ImGui's pixels
// (y down): a rectangle for screen canvases, the projected corners for world-space ones.
struct ItemFrame {
    // Extent in local units. The four corners below are already in ImGui pixels.
    Vec2 size;
    ImVec2 ll, ul, ur, lr;

    // Blends along the bottom and top edges by u, then between those two points by v. With size
    // 200 x 50, local (50, 25) gives u = 0.25 and v = 0.5. Nothing is clamped, so points outside
    // the element extrapolate, which the clip code in DrawList uses. A zero size maps to the
    // lower-left corner instead of dividing by zero.
    ImVec2 Map(Vec2 local) const {
        const float u = size.x > 0 ? local.x / size.x : 0;
        const float v = size.y > 0 ? local.y / size.y : 0;
        const ImVec2 bottom{ll.x + (lr.x - ll.x) * u, ll.y + (lr.y - ll.y) * u};
        const ImVec2 top{ul.x + (ur.x - ul.x) * u, ul.y + (ur.y - ul.y) * u};
        return {bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v};
    }
    // Measured along the left edge alone, so it is an estimate for a frame seen in perspective. It
    // serves to choose a font size, not to place anything.
    float PixelsPerUnit() const {
        const float dx = ul.x - ll.x, dy = ul.y - ll.y;
        return size.y > 0 ? std::sqrt(dx * dx + dy * dy) / size.y : 1;
    }
};

namespace {

// Must stay in rising order, since FontFor takes the first size that is large enough.
constexpr float kFontSizes[] = {18.0f, 36.0f, 72.0f};
constexpr float kLineSpacing = 1.18f;
constexpr float kItalicShear = 0.2f;

// Clamps before rounding, so an out-of-range channel cannot spill into its neighbour in the packed
// value. For example, 0.5 becomes 128.
ImU32 ToImColor(const Color& c) {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Returns nothing for a point at or behind the camera plane, where dividing by w would blow up or
// mirror the point. Otherwise -1..1 becomes a place in the viewport: x/w = 0.5 in a 1920 wide
// viewport at x = 0 gives 0.75 * 1920 = 1440. The last step flips y, as the viewport counts
// upwards and ImGui downwards.
std::optional<ImVec2> Project(const Mat4& viewProj, const ViewportRect& rect, float height, Vec3 p) {
    const Vec4 clip = viewProj * Vec4{p.x, p.y, p.z, 1};
    if (clip.w <= 1e-4f)
        return std::nullopt;
    const float x = rect.x + (clip.x / clip.w * 0.5f + 0.5f) * rect.width;
    const float y = rect.y + (clip.y / clip.w * 0.5f + 0.5f) * rect.height;
    return ImVec2{x, height - y};
}

// Corners go in the order lower-left, upper-left, upper-right, lower-right, the order of
// ItemFrame's fields. In a drawable 1080 high, a bottom edge at y = 100 lands on pixel row 980.
ItemFrame ScreenFrame(const UiRect& r, float height) {
    return {r.Size(),
            {r.min.x, height - r.min.y},
            {r.min.x, height - r.max.y},
            {r.max.x, height - r.max.y},
            {r.max.x, height - r.min.y}};
}

// The smallest piece that line wrapping moves as a whole. Sizes and widths are in the element's
// local units, and the width of a Break stays 0 because it is never placed on a line.
struct Token {
    enum Kind { Word, Space, Icon, Break } kind = Word;
    std::string text;
    SpriteInfo icon;
    float size = 0;  // local units
    bool bold = false;
    bool italic = false;
    Color color;
    float width = 0;
};

// The height comes from the tallest token, so runs of mixed sizes can share a line.
struct Line {
    std::vector<Token> tokens;
    float width = 0;  // without trailing spaces
    float height = 0;
};

}  // namespace

// Needs a current GL context, as it creates textures. If the backend fails, it returns null with
// the context and font texture still unset, and the destructor's checks then skip both.
std::unique_ptr<InterfaceRenderer> InterfaceRenderer::Create(GlFlavor flavor, std::string& error,
                                                             const std::filesystem::path& fontsFolder) {
    std::unique_ptr<InterfaceRenderer> r(new InterfaceRenderer());
    r->gl_ = ImGuiGl::Create(flavor, error);
    if (!r->gl_)
        return nullptr;
    r->context_ = ImGui::CreateContext();
    // GetIO works on the current context, so this has to come before any setting below.
    ImGui::SetCurrentContext(r->context_);
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing its settings file, and the next line does
    // the same for its log.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Tells ImGui that the backend honours a vertex offset per draw command, so one list can pass
    // 65536 vertices with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.BackendRendererName = "orcwatch-gles3";

    // Latin text plus the few signs the game's texts use.
    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(io.Fonts->GetGlyphRangesDefault());
    for (ImWchar c : {0x2022, 0x2026, 0x2013, 0x2014, 0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x2605, 0x2606,
                      0x2713, 0x2715, 0x221E, 0x20AC}) {
        ranges.AddChar(c);
    }
    ImVector<ImWchar> built;
    ranges.BuildRanges(&built);
    // The fonts keep a pointer to their ranges until the atlas is built, just below.
    r->glyphRanges_.assign(built.begin(), built.end());
    io.Fonts->TexDesiredWidth = 2048;
    std::string regularFont = kFontPath;
    std::string boldFont = kBoldFontPath;
    if (!fontsFolder.empty()) {
        const auto regular = fontsFolder / std::filesystem::path(kFontPath).filename();
        const auto bold = fontsFolder / std::filesystem::path(kBoldFontPath).filename();
        // The folder counts only when both faces are in it, so regular and bold text never come
        // from different places.
        if (std::filesystem::exists(regular) && std::filesystem::exists(bold)) {
            regularFont = regular.string();
            boldFont = bold.string();
        }
    }
    const bool haveFonts = std::filesystem::exists(regularFont) && std::filesystem::exists(boldFont);
    for (float size : kFontSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        if (haveFonts) {
            r->regular_.push_back(
                io.Fonts->AddFontFromFileTTF(regularFont.c_str(), size, &config, r->glyphRanges_.data()));
            r->bold_.push_back(
                io.Fonts->AddFontFromFileTTF(boldFont.c_str(), size, &config, r->glyphRanges_.data()));
        } else {
            // The built-in font has no bold face here, so both sets share one pointer. They still
            // end up with one entry per size, which FontFor relies on.
            config.SizePixels = size;
            r->regular_.push_back(io.Fonts->AddFontDefault(&config));
            r->bold_.push_back(r->regular_.back());
        }
    }
    if (!haveFonts)
        Log::Warning(std::string("The DejaVu fonts are missing (") + kFontPath + "); texts use a plain font");
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas, so the fonts must be added and their glyph ranges still alive by
    // now.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter expects mipmaps. None are uploaded, so without this line the
    // texture would be incomplete and would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    r->fontTexture_ = texture;
    io.Fonts->SetTexID(TextureId(texture));
    // Frees ImGui's copy of the pixels, which is safe to drop only after the upload above. Glyph
    // metrics stay available for measuring text.
    io.Fonts->ClearTexData();

    r->atlas_ = std::make_unique<SpriteAtlas>();
    return r;
}

// The GL context must still be current here. The backend and the atlas are members, so they are
// destroyed after this body, once the ImGui context is gone.
InterfaceRenderer::~InterfaceRenderer() {
    if (fontTexture_ != 0) {
        const GLuint t = fontTexture_;
        glDeleteTextures(1, &t);
    }
    if (context_ != nullptr)
        ImGui::DestroyContext(context_);
}

// Allows a font to be enlarged by up to about a tenth before moving to the next size. A request
// for 19 pixels needs 17.1 and gets the 18 font, 24 needs 21.6 and gets 36, and 100 finds none and
// gets 72.
ImFont* InterfaceRenderer::FontFor(bool bold, float pixels) const {
    const std::vector<ImFont*>& set = bold ? bold_ : regular_;
    for (ImFont* font : set) {
        if (font->FontSize >= pixels * 0.9f)
            return font;
    }
    return set.back();
}

// A sprite that is already resolved passes straight through. For a placeholder, the atlas is asked
// to add the name, and success returns the registry's new entry. A failed name goes into refused_,
// so later frames skip the attempt.
SpriteInfo InterfaceRenderer::Known(const SpriteInfo& sprite, SpriteRegistry& sprites) {
    if (!sprite.IsPlaceholder())
        return sprite;
    if (std::find(refused_.begin(), refused_.end(), sprite.name) != refused_.end())
        return sprite;
    if (atlas_->Add(sprite.name, sprites)) {
        atlas_->Finish();
        return sprites.Resolve(sprite.name);
    }
    refused_.push_back(sprite.name);
    return sprite;
}

// Works in a unit square with its origin at the lower left. The same point q gives both the
// position and the texture coordinate, so a partial fill cuts the picture off instead of squeezing
// it.
void InterfaceRenderer::DrawImage(ImDrawList& out, const UiDrawItem& item, const ItemFrame& frame,
                                  SpriteRegistry& sprites) {
    const SpriteInfo sprite = Known(item.sprite, sprites);
    // Without a picture the atlas's white region is used, so the item shows as a plain area of its
    // colour.
    const SpriteAtlas::Region region =
        sprite.pictureId > 0 ? atlas_->RegionOf(sprite.pictureId) : atlas_->White();
    Color color = item.color;
    if (sprite.IsPlaceholder())
        color = {SpriteRegistry::kPlaceholderColor.r, SpriteRegistry::kPlaceholderColor.g,
                 SpriteRegistry::kPlaceholderColor.b, item.color.a};
    const ImU32 col = ToImColor(color);

    Vec2 lo{0, 0}, hi = frame.size;
    // Shrinks one side to keep the sprite's proportions and centres the result. A square sprite in
    // a 200 x 100 frame is wider than needed, so it becomes 100 wide and runs from x = 50 to 150.
    // The size checks keep zero out of the divisions.
    if (item.preserveAspect && sprite.size.x > 0 && sprite.size.y > 0 && frame.size.x > 0 &&
        frame.size.y > 0) {
        const float aspect = sprite.size.x / sprite.size.y;
        Vec2 fitted = frame.size;
        if (frame.size.x / frame.size.y > aspect) {
            fitted.x = frame.size.y * aspect;
        } else {
            fitted.y = frame.size.x / aspect;
        }
        lo = (frame.size - fitted) * 0.5f;
        hi = lo + fitted;
    }
    auto at = [&](Vec2 q) { return frame.Map({lo.x + (hi.x - lo.x) * q.x, lo.y + (hi.y - lo.y) * q.y}); };
    // v runs backwards because q.y counts up from the bottom while v0 is the picture's top edge.
    auto uv = [&](Vec2 q) {
        return ImVec2{region.u0 + q.x * (region.u1 - region.u0), region.v1 - q.y * (region.v1 - region.v0)};
    };

    const ImTextureID texture = TextureId(atlas_->Texture());
    if (item.imageType == ImageType::Simple) {
        out.AddImageQuad(texture, at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1}), uv({0, 0}), uv({1, 0}),
                         uv({1, 1}), uv({0, 1}), col);
        return;
    }
    const std::vector<Vec2> polygon =
        FillPolygon(item.fillMethod, item.fillAmount, item.fillOrigin, item.fillClockwise);
    // Fewer than three corners enclose no area. Leaving here also keeps the index count below from
    // reaching zero or less.
    if (polygon.size() < 3)
        return;
    const int n = static_cast<int>(polygon.size());
    out.PushTextureID(texture);
    // A fan over n corners has n - 2 triangles, so 5 corners take 9 indices and 5 vertices. The
    // writes below must match these numbers exactly.
    out.PrimReserve((n - 2) * 3, n);
    // Read this after PrimReserve, which may start a new vertex offset and reset the current index
    // to 0.
    const auto base = static_cast<ImDrawIdx>(out._VtxCurrentIdx);
    // The fan starts at the polygon's first corner, so it fits shapes whose whole outline can be
    // seen from that corner, such as convex ones.
    for (int i = 1; i + 1 < n; ++i) {
        out.PrimWriteIdx(base);
        out.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        out.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    for (const Vec2& q : polygon)
        out.PrimWriteVtx(at(q), uv(q), col);
    out.PopTextureID();
}

void InterfaceRenderer::DrawText(ImDrawList& out, const UiDrawItem& item, const ItemFrame& frame,
                                 float unitsPerCanvasUnit, bool shadow) {
    const float pixelsPerUnit = frame.PixelsPerUnit();
    // Words, spaces, icons and breaks, each with its own size and style.
    std::vector<Token> tokens;
    for (const UiDrawTextRun& drawn : item.runs) {
        const TextRun& run = drawn.run;
        // A run without a size of its own takes the item's. The factor turns canvas units into the
        // frame's local units.
        const float size = (run.style.fontSize > 0 ? run.style.fontSize : item.fontSize) * unitsPerCanvasUnit;
        Color color = item.color;
        // The run's colour replaces the item's, but the alphas multiply, so fading the item also
        // fades coloured runs. Two alphas of 0.5 give 0.25.
        if (run.style.color)
            color = {run.style.color->r, run.style.color->g, run.style.color->b,
                     run.style.color->a * item.color.a};
        if (run.kind == TextRunKind::LineBreak) {
            Token brk;
            brk.kind = Token::Break;
            brk.size = size;
            tokens.push_back(brk);
            continue;
        }
        if (run.kind == TextRunKind::Icon) {
            Token icon;
            icon.kind = Token::Icon;
            icon.icon = drawn.icon;
            icon.size = size;
            // White leaves the picture's own colours alone, so an icon follows the item's alpha
            // but not the text colour.
            icon.color = Color{1, 1, 1, item.color.a};
            const float aspect = drawn.icon.size.y > 0 ? drawn.icon.size.x / drawn.icon.size.y : 1.0f;
            // The clamp stops an extreme sprite from taking up the line, and the 1.05 adds a small
            // side margin. A 64 x 32 icon at size 20 has aspect 2 and takes 20 * 2 * 1.05 = 42
            // units.
            icon.width = size * std::clamp(aspect, 0.25f, 4.0f) * 1.05f;
            tokens.push_back(icon);
            continue;
        }
        std::size_t i = 0;
        const std::string& text = run.text;
        while (i < text.size()) {
            const bool space = text[i] == ' ';
            std::size_t j = i;
            // Splits into alternating stretches of spaces and other characters. The byte
            // comparison suits UTF-8, where a space byte never occurs inside a longer character.
            while (j < text.size() && (text[j] == ' ') == space)
                ++j;
            Token t{space ? Token::Space : Token::Word,
                    text.substr(i, j - i),
                    {},
                    size,
                    run.style.bold,
                    run.style.italic,
                    color};
            // Drawing picks the font with the same size and scale, so the measured width matches
            // the advance of the glyphs.
            ImFont* font = FontFor(t.bold, size * pixelsPerUnit);
            t.width = font->CalcTextSizeA(size, FLT_MAX, 0, t.text.c_str(), t.text.c_str() + t.text.size()).x;
            tokens.push_back(std::move(t));
            i = j;
        }
    }

    // Lines, wrapped at spaces to the element's width.
    const Vec2 box = frame.size;
    std::vector<Line> lines(1);
    for (Token& t : tokens) {
        Line* line = &lines.back();
        if (t.kind == Token::Break) {
            // The break's own size gives a line without tokens its height, so blank lines keep
            // their space.
            line->height = std::max(line->height, t.size * kLineSpacing);
            lines.emplace_back();
            continue;
        }
        // Spaces at the start of a later line are dropped, or the wrapped text would look
        // indented. The first line keeps its leading spaces.
        if (t.kind == Token::Space && line->tokens.empty() && lines.size() > 1)
            continue;
        float used = 0;
        for (const Token& u : line->tokens)
            used += u.width;
        // A token that would pass the edge moves to a new line, with a 0.1% allowance for
        // rounding. A word wider than the box stays whole and overflows, since an empty line
        // always accepts it. Adjoining tokens without a space, such as a word and an icon, can
        // also be parted here.
        if (t.kind != Token::Space && !line->tokens.empty() && used + t.width > box.x * 1.001f) {
            while (!line->tokens.empty() && line->tokens.back().kind == Token::Space)
                line->tokens.pop_back();
            lines.emplace_back();
            // Adding a line may move the vector's storage, so the pointer has to be fetched again.
            line = &lines.back();
        }
        line->height = std::max(line->height, t.size * kLineSpacing);
        line->tokens.push_back(std::move(t));
    }
    float total = 0;
    for (Line& line : lines) {
        float width = 0, trimmed = 0;
        for (const Token& t : line.tokens) {
            width += t.width;
            // Trailing spaces do not count towards the width, so right-aligned and centred lines
            // sit by their visible end.
            if (t.kind != Token::Space)
                trimmed = width;
        }
        line.width = trimmed;
        if (line.height == 0)
            line.height = item.fontSize * unitsPerCanvasUnit * kLineSpacing;
        total += line.height;
    }

    const TextAlignment a = item.alignment;
    const bool top = a == TextAlignment::TopLeft || a == TextAlignment::Top || a == TextAlignment::TopRight;
    const bool bottom =
        a == TextAlignment::BottomLeft || a == TextAlignment::Bottom || a == TextAlignment::BottomRight;
    const bool left =
        a == TextAlignment::TopLeft || a == TextAlignment::Left || a == TextAlignment::BottomLeft;
    const bool right =
        a == TextAlignment::TopRight || a == TextAlignment::Right || a == TextAlignment::BottomRight;
    // This is the top of the first line, with y up. For a box 100 high and 40 units of text, it is
    // 100 for top, 40 for bottom and 70 for middle alignment. Text taller than the box gives a
    // value beyond its edge.
    float y = top ? box.y : (bottom ? total : (box.y + total) * 0.5f);

    const ImTextureID fontTexture = TextureId(fontTexture_);
    const ImTextureID atlasTexture = TextureId(atlas_->Texture());
    for (const Line& line : lines) {
        float x = left ? 0 : (right ? box.x - line.width : (box.x - line.width) * 0.5f);
        const float lineTop = y;
        y -= line.height;
        for (const Token& t : line.tokens) {
            const float textTop =
                lineTop - (line.height - t.size * kLineSpacing) - t.size * (kLineSpacing - 1) * 0.5f;
            if (t.kind == Token::Icon) {
                const float h = t.size * 1.0f;
                const float bottomY = textTop - t.size * 1.05f;
                // Takes the side margin back out of the token width, and x0 centres the picture in
                // what was reserved.
                const float w = t.width / 1.05f;
                const SpriteAtlas::Region r = atlas_->RegionOf(t.icon.pictureId);
                const ImU32 col =
                    t.icon.IsPlaceholder() ? ToImColor({1, 0, 1, t.color.a}) : ToImColor(t.color);
                const float x0 = x + (t.width - w) * 0.5f;
                out.AddImageQuad(atlasTexture, frame.Map({x0, bottomY}), frame.Map({x0 + w, bottomY}),
                                 frame.Map({x0 + w, bottomY + h}), frame.Map({x0, bottomY + h}), {r.u0, r.v1},
                                 {r.u1, r.v1}, {r.u1, r.v0}, {r.u0, r.v0}, col);
                x += t.width;
                continue;
            }
            if (t.kind == Token::Space) {
                x += t.width;
                continue;
            }
            ImFont* font = FontFor(t.bold, t.size * pixelsPerUnit);
            // Glyph metrics are in the font's loaded pixels, and this brings them to local units.
            const float scale = t.size / font->FontSize;
            const float baseline = textTop - font->Ascent * scale;
            out.PushTextureID(fontTexture);
            // Pass 0 draws the shadow, slightly right and down, and pass 1 the text. Without a
            // shadow the loop starts at pass 1. A word's shadow is finished before its letters, so
            // it cannot darken them.
            for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
                const Vec2 offset = pass == 0 ? Vec2{t.size * 0.06f, -t.size * 0.06f} : Vec2{};
                const ImU32 col = pass == 0 ? ToImColor({0, 0, 0, t.color.a * 0.55f}) : ToImColor(t.color);
                float pen = x;
                const char* s = t.text.c_str();
                const char* end = s + t.text.size();
                while (s < end) {
                    unsigned int c = 0;
                    s += ImTextCharFromUtf8(&c, s, end);
                    if (c == 0)
                        break;
                    const ImFontGlyph* g = font->FindGlyph(static_cast<ImWchar>(c));
                    if (g == nullptr)
                        continue;
                    if (g->Visible) {
                        const float x0 = pen + g->X0 * scale + offset.x, x1 = pen + g->X1 * scale + offset.x;
                        // ImGui measures glyphs downwards from the top of the text, hence the
                        // subtraction in a space where y points up.
                        const float y0 = textTop - g->Y0 * scale + offset.y,
                                    y1 = textTop - g->Y1 * scale + offset.y;
                        // The slant grows with the height above the baseline: 10 units up moves a
                        // corner 2 to the right, and parts below the baseline move left. The
                        // baseline itself stays put, so advances need no correction.
                        const float lean0 = t.italic ? (y0 - baseline) * kItalicShear : 0;
                        const float lean1 = t.italic ? (y1 - baseline) * kItalicShear : 0;
                        out.PrimReserve(6, 4);
                        out.PrimQuadUV(frame.Map({x0 + lean0, y0}), frame.Map({x1 + lean0, y0}),
                                       frame.Map({x1 + lean1, y1}), frame.Map({x0 + lean1, y1}),
                                       {g->U0, g->V0}, {g->U1, g->V0}, {g->U1, g->V1}, {g->U0, g->V1}, col);
                    }
                    // Glyphs with nothing to draw still advance the pen.
                    pen += g->AdvanceX * scale;
                }
            }
            out.PopTextureID();
            x += t.width;
        }
    }
}

// Items are drawn in list order, so later ones cover earlier ones. World-space lists need the main
// view's matrices and are skipped when there is no main view.
void InterfaceRenderer::DrawList(ImDrawList& out, const UiDrawList& list, const RenderSnapshot& snapshot,
                                 PixelSize drawable, SpriteRegistry& sprites) {
    const auto height = static_cast<float>(drawable.height);
    const bool world = list.renderMode == CanvasRenderMode::WorldSpace;
    Mat4 viewProj;
    ViewportRect viewport;
    if (world) {
        if (snapshot.mainView < 0)
            return;
        const RenderView& view = snapshot.views[static_cast<std::size_t>(snapshot.mainView)];
        viewProj = view.projection * view.view;
        viewport = view.pixelRect;
    }
    for (const UiDrawItem& item : list.items) {
        ItemFrame frame;
        if (world) {
            std::optional<ImVec2> corners[4];
            bool behind = false;
            for (int i = 0; i < 4; ++i) {
                corners[i] =
                    Project(viewProj, viewport, height, item.worldCorners[static_cast<std::size_t>(i)]);
                behind = behind || !corners[i];
            }
            // One corner behind the camera drops the whole item, because a frame needs four
            // projected corners.
            if (behind)
                continue;
            frame = {item.canvasRect.Size(), *corners[0], *corners[1], *corners[2], *corners[3]};
        } else {
            frame = ScreenFrame(item.screenRect, height);
        }

        bool clipped = false;
        if (!world && item.screenClip) {
            const UiRect& c = *item.screenClip;
            out.PushClipRect({c.min.x, height - c.max.y}, {c.max.x, height - c.min.y}, true);
            clipped = true;
        } else if (world && item.canvasClip) {
            // The clip is given in canvas units, so it is first moved to the item's own origin,
            // where Map can take it.
            const UiRect c{item.canvasClip->min - item.canvasRect.min,
                           item.canvasClip->max - item.canvasRect.min};
            ImVec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
            // ImGui clips to upright rectangles, so the bounding box of the four mapped corners
            // stands in for a tilted clip area.
            for (const Vec2 p : {c.min, Vec2{c.min.x, c.max.y}, c.max, Vec2{c.max.x, c.min.y}}) {
                const ImVec2 q = frame.Map(p);
                lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
            }
            out.PushClipRect(lo, hi, true);
            clipped = true;
        }

        if (item.kind == UiDrawKind::Image) {
            DrawImage(out, item, frame, sprites);
        } else if (item.fontSize > 0) {
            // The check above keeps this division from zero. On screen the local unit is a pixel:
            // a font size of 24 shown at 36 pixels gives a factor of 1.5.
            const float units = world ? item.contentScale : item.fontPixelSize / item.fontSize;
            DrawText(out, item, frame, units, world);
        }
        if (clipped)
            out.PopClipRect();
    }
}

// Calls add to one shared list, so their order is the order of layers. A drawable without area
// returns before NewFrame, which must always be paired with the ImGui::Render below.
void InterfaceRenderer::Render(const RenderSnapshot& snapshot, PixelSize drawable, SpriteRegistry& sprites) {
    if (drawable.width <= 0 || drawable.height <= 0)
        return;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(drawable.width), static_cast<float>(drawable.height)};
    // The display size is already in pixels, so no further scaling applies.
    io.DisplayFramebufferScale = {1, 1};
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    // The background list lies behind ImGui's windows, so windows opened by overlays appear above
    // the game's interface.
    ImDrawList& out = *ImGui::GetBackgroundDrawList();
    for (const UiDrawList& list : snapshot.worldUi)
        DrawList(out, list, snapshot, drawable, sprites);
    if (worldLayer_)
        worldLayer_(out);
    for (const UiDrawList& list : snapshot.screenUi)
        DrawList(out, list, snapshot, drawable, sprites);
    // Overlays may open ImGui windows, which is only allowed between NewFrame and ImGui::Render.
    for (const auto& overlay : overlays_)
        overlay();
    ImGui::Render();
    gl_->Render(*ImGui::GetDrawData(), drawable);
}

}  // namespace orc::app
