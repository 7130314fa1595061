/*
 * Flattens a canvas into plain draw items in two passes. The first walks the canvas, storing the
 * visits and noting the state tint that each enabled control gives its target graphic. The second
 * goes through the stored visits and turns their enabled images and texts into items, working out
 * colour, clip, scale and sprites. Items keep the visit order, which is the draw order, so the
 * passes must not reorder the visits.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTraversal.h"

namespace orc {
namespace {

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Horizontal and vertical fills can start from two ends; the other methods have four origins.
int FillOriginRange(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

int WrapOrigin(int origin, int range) {
    // In C++ the remainder takes the sign of the dividend, so the range is added to lift
    // negatives: with range 4, -1 gives (-1 + 4) % 4 = 3, and 5 gives (1 + 4) % 4 = 1.
    return ((origin % range) + range) % range;
}

}  // namespace

UiDrawList CollectDrawList(const Canvas& canvas) {
    UiDrawList list;
    list.canvas = canvas.gameObject().Id();
    list.name = canvas.gameObject().Name();
    list.renderMode = canvas.RenderMode();
    list.sortOrder = canvas.SortOrder();
    list.scaleFactor = canvas.ScaleFactor();
    list.canvasSize = canvas.Size();
    // A disabled canvas still yields a list with its id, name and settings, but without items.
    if (!canvas.Enabled())
        return list;

    std::vector<UiVisit> visits;
    // Gathered for the whole canvas before any item is built, because a control's target graphic
    // may sit on an object visited earlier than the control.
    std::unordered_map<const Graphic*, Color> stateTints;
    VisitCanvas(canvas, [&](const UiVisit& v) {
        visits.push_back(v);
        for (const Selectable* s : v.object->GetComponents<Selectable>()) {
            if (!s->Enabled())
                continue;
            // When several controls share a target, the one visited last decides its tint.
            if (const Graphic* target = s->TargetGraphic())
                stateTints[target] = s->StateTint();
        }
    });

    SpriteRegistry& sprites = canvas.world().System<SpriteRegistry>();
    const bool world = canvas.IsWorldSpace();
    for (const UiVisit& v : visits) {
        for (const Graphic* graphic : v.object->GetComponents<Graphic>()) {
            if (!graphic->Enabled())
                continue;
            const auto* image = dynamic_cast<const Image*>(graphic);
            const auto* text = dynamic_cast<const Text*>(graphic);
            // Graphics that are neither images nor texts produce no item.
            if (image == nullptr && text == nullptr)
                continue;
            if (text != nullptr && text->GetText().empty())
                continue;

            UiDrawItem item;
            item.kind = image != nullptr ? UiDrawKind::Image : UiDrawKind::Text;
            item.object = v.object->Id();
            item.name = v.object->Name();
            item.canvasRect = v.frame.CanvasRect();
            item.canvasClip = v.clip;
            if (item.canvasRect.IsEmpty())
                continue;
            // Drops just the elements wholly outside the clip. A partly clipped one keeps its full
            // rectangle, and the clip travels beside it for the renderer to apply.
            if (v.clip && item.canvasRect.Intersect(*v.clip).IsEmpty())
                continue;

            Color color = graphic->GetColor();
            if (auto it = stateTints.find(graphic); it != stateTints.end())
                color = Multiply(color, it->second);
            color.a *= v.group.alpha;
            // The negated test also drops a NaN alpha.
            if (!(color.a > 0))
                continue;
            item.color = color;

            // The absolute value keeps font sizes positive when an element is mirrored by a
            // negative y scale.
            item.contentScale = std::fabs(v.frame.scale.y);
            if (world) {
                const UiRect& r = item.canvasRect;
                item.worldCorners = {
                    canvas.CanvasPointToWorld(r.min), canvas.CanvasPointToWorld({r.min.x, r.max.y}),
                    canvas.CanvasPointToWorld(r.max), canvas.CanvasPointToWorld({r.max.x, r.min.y})};
            } else {
                item.screenRect = item.canvasRect.Scaled(list.scaleFactor);
                if (v.clip)
                    item.screenClip = v.clip->Scaled(list.scaleFactor);
            }

            if (image != nullptr) {
                // An image without a sprite name resolves to "no picture" and still gets an item,
                // drawn as a rectangle in its tint.
                item.sprite = sprites.Resolve(image->ShownSprite());
                item.imageType = image->Type();
                item.fillMethod = image->GetFillMethod();
                item.fillAmount = image->FillAmount();
                item.fillOrigin = WrapOrigin(image->FillOrigin(), FillOriginRange(image->GetFillMethod()));
                item.fillClockwise = image->FillClockwise();
                item.preserveAspect = image->PreserveAspect();
            } else {
                for (const TextRun& run : text->Runs()) {
                    UiDrawTextRun drawn{run, {}};
                    if (run.kind == TextRunKind::Icon)
                        drawn.icon = sprites.Resolve(run.icon);
                    item.runs.push_back(std::move(drawn));
                }
                item.fontSize = text->FontSize();
                // Font size 36 at content scale 1.5 and scale factor 2 gives 108 pixels;
                // world-space canvases report 0.
                item.fontPixelSize = world ? 0 : text->FontSize() * item.contentScale * list.scaleFactor;
                item.alignment = text->Alignment();
            }
            list.items.push_back(std::move(item));
        }
    }
    return list;
}

std::vector<UiDrawList> CollectDrawLists(World& world) {
    std::vector<UiDrawList> lists;
    for (const Canvas* canvas : RootCanvasesInDrawOrder(world))
        lists.push_back(CollectDrawList(*canvas));
    return lists;
}

}  // namespace orc
