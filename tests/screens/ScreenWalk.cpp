/*
 * Finds layout faults in the interface as it is drawn and gathers them as lines of text. Check
 * turns the collected graphics into pieces with a rectangle in screen pixels, files them by parent
 * transform, then tests them for leaving the screen, lying under the ad strip or covering a
 * sibling. CheckWithPopups runs Check on the plain view and again for each hidden canvas child it
 * switches on. Faults pile up in faults_ across calls, keyed by their line with the set of cases,
 * so Report prints a fault seen in several cases once.
 */
#include "screens/ScreenWalk.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawContext.hpp"
#include "platform/ui/UiModule.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace testing_support {
namespace {

enum class Kind { Control, Text, Icon, Panel };

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Control:
        return "control";
    case Kind::Text:
        return "text";
    case Kind::Icon:
        return "icon";
    case Kind::Panel:
        return "panel";
    }
    return "";
}

struct Piece {
    const engine::GameObject* object;
    Kind kind;
    engine::Rect rect; // screen pixels
};

// Climbs to the root and puts each parent's name in front: Close under Popup under Canvas gives
// "Canvas/Popup/Close".
std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

std::string Describe(const Piece& p) {
    char size[96];
    // Rounded to whole pixels. The line becomes part of the key in faults_, so a piece that sits
    // elsewhere in another case counts as a separate fault.
    std::snprintf(size, sizeof size, " [%.0f,%.0f %.0fx%.0f]", p.rect.x, p.rect.y, p.rect.width,
                  p.rect.height);
    std::string text;
    if (p.kind == Kind::Text)
        if (const auto* t = p.object->GetComponent<engine::Text>()) text = " \"" + t->text + "\"";
    return std::string(KindName(p.kind)) + " " + PathOf(*p.object) + text + size;
}

// The share of a box's free room that goes to the left of the text (x) and below it (y). The
// column comes from the enum's order, left, centre, right in each row: a value of 5 gives 5 % 3 =
// 2, so x is 1. Reordering the enum would break x but not y, which names its values.
engine::Vector2 Shares(engine::TextAnchor a) {
    using A = engine::TextAnchor;
    const int i = static_cast<int>(a);
    const float x = i % 3 == 0 ? 0.0f : i % 3 == 1 ? 0.5f : 1.0f;
    const float y = a == A::UpperLeft || a == A::UpperCenter || a == A::UpperRight      ? 1.0f
                    : a == A::MiddleLeft || a == A::MiddleCenter || a == A::MiddleRight ? 0.5f
                                                                                        : 0.0f;
    return {x, y};
}

// A panel: a picture holding shown pieces, pinned rather than stretched over its parent (a
// scroll list is not one: a hint may lie over it while it is empty).
bool IsPanel(const engine::GameObject& go) {
    const auto* rect = go.GetComponent<engine::RectTransform>();
    // Differing anchors mean a picture that stretches with its parent, such as a full-screen
    // backdrop; counting it as a panel would report pieces that rightly lie on it.
    if (!rect || rect->anchorMin != rect->anchorMax || go.GetComponent<engine::ScrollRect>())
        return false;
    // One active child is enough. Just the child's own flag is read, not whether its parents are
    // active.
    for (const engine::Transform* child : go.transform().children())
        if (child->gameObject().activeSelf()) return true;
    return false;
}

// Whether two pieces may overlap: a piece on a panel beside it (its centre on the panel) lies
// on it, as a close button on a popup's corner does; two panels, or others, may not.
bool MayOverlap(const Piece& a, const Piece& b) {
    // The order of the arguments does not matter. With a panel from 0,0 to 400,300, a button
    // centred at 390,290 may overlap it though it sticks out, while one centred at 410,290 may
    // not.
    if ((a.kind == Kind::Panel) == (b.kind == Kind::Panel)) return false;
    const Piece& panel = a.kind == Kind::Panel ? a : b;
    const Piece& on = a.kind == Kind::Panel ? b : a;
    return panel.rect.Contains(on.rect.center());
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance) {
    return inner.xMin() >= outer.xMin() - tolerance && inner.yMin() >= outer.yMin() - tolerance &&
           inner.xMax() <= outer.xMax() + tolerance && inner.yMax() <= outer.yMax() + tolerance;
}

} // namespace

void ScreenWalk::Check(const std::string& when, const std::string& view,
                       const engine::GameObject* only) {
    engine::UiModule* ui = engine::UiModule::Current();
    engine::RenderModule* render = engine::RenderModule::Current();
    if (!ui || !render) {
        // Recorded without the view, so a missing module gives one line however many views are
        // looked at.
        faults_["no interface"].insert(when);
        return;
    }
    // Tolerances are set for a screen 1080 pixels high and grow with it: 3 pixels at 1080, 6 at
    // 2160, and never under 1.
    const float scale = static_cast<float>(engine::Screen::height()) / 1080.0f;
    const float tolerance = std::max(1.0f, 3.0f * scale);
    const engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    // The cases form a set, so the same line found twice in one case is kept once.
    auto fault = [&](const std::string& line) { faults_[view + ": " + line].insert(when); };
    auto inBanner = [](const engine::GameObject& go) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent())
            if (t->gameObject().name == "AdBanner") return true;
        return false;
    };
    // With no `only` the climb matches nothing and the last line accepts every object; otherwise
    // the object itself or one of its ancestors must be `only`.
    auto inTree = [only](const engine::GameObject& go) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent())
            if (&t->gameObject() == only) return true;
        return only == nullptr;
    };

    // Only pieces with the same parent are compared with each other, so a label inside a button is
    // not reported as covering it.
    std::map<const engine::Transform*, std::vector<Piece>> byParent;
    // Keeps an object with several graphics from giving several equal pieces, which would then be
    // reported as covering each other. Texts do not pass through it.
    std::set<const engine::GameObject*> seen;
    for (const engine::UiModule::Entry& e : ui->Collect()) {
        const engine::GameObject& go = e.graphic->gameObject();
        if (!inTree(go)) continue;
        // Both alphas count together: 0.2 times 0.2 is 0.04, too faint to be a piece.
        if (e.alpha * e.graphic->drawnColor().a < 0.05f) continue;
        std::vector<Piece> pieces;
        if (const auto* text = dynamic_cast<const engine::Text*>(e.graphic)) {
            if (text->text.empty()) continue;
            // The text fills a scratch list, so what is measured below is the size and box it
            // would really be drawn with. Only the last command is read, and only if it carries
            // text.
            engine::DrawList list;
            engine::UiDrawContext context{list, &render->renderer(), e.layout, e.alpha, e.clip, 0};
            text->Populate(context);
            if (list.commands().empty() || !list.commands().back().text) continue;
            const engine::DrawCommand& cmd = list.commands().back();
            if (cmd.axisX != engine::Vector2{1.0f, 0.0f}) continue; // turned texts
            const engine::Vector2 need = render->renderer().MeasureText(*cmd.text);
            // Two per cent of the text's height, at least one pixel, absorbs rounding in the
            // measuring: a text 100 pixels high may exceed its box by 2.
            const float slack = std::max(1.0f, 0.02f * need.y);
            if (need.x > cmd.boxSize.x + slack || need.y > cmd.boxSize.y + slack) {
                char line[128];
                std::snprintf(line, sizeof line, " is cut: needs %.0fx%.0f, has %.0fx%.0f", need.x,
                              need.y, cmd.boxSize.x, cmd.boxSize.y);
                // The rectangle is left empty, so a cut text is listed at 0,0 with no size; its
                // path, its words and the sizes after them tell it apart.
                fault(Describe({&go, Kind::Text, {}}) + line);
            }
            const engine::Vector2 share = Shares(cmd.text->alignment);
            // Held to the box, so a text already reported as cut is not also reported for the room
            // it lacks. A text 80 wide, centred in a box 200 wide that starts at 100, gets x = 100
            // + (200 - 80) * 0.5 = 160.
            const engine::Vector2 size{std::min(need.x, cmd.boxSize.x),
                                       std::min(need.y, cmd.boxSize.y)};
            pieces.push_back({&go,
                              Kind::Text,
                              {cmd.origin.x + (cmd.boxSize.x - size.x) * share.x,
                               cmd.origin.y + (cmd.boxSize.y - size.y) * share.y, size.x, size.y}});
        } else if (seen.insert(&go).second) {
            const auto* control = go.GetComponent<engine::Selectable>();
            // The first match wins, so an enabled control named "Icon" is a control, and a
            // disabled one may still count as an icon or a panel. Kind::Text here means none of
            // these, and the graphic is skipped.
            const Kind kind = control && control->isActiveAndEnabled() ? Kind::Control
                              : go.name == "Icon"                      ? Kind::Icon
                              : IsPanel(go)                            ? Kind::Panel
                                                                       : Kind::Text;
            if (kind == Kind::Text) continue;
            pieces.push_back({&go, kind, e.layout.screenBounds()});
        }
        for (Piece& p : pieces) {
            // Only what shows through the clip counts. A list row scrolled out of view is dropped
            // here, before it can be reported as off the screen or over a neighbour.
            if (e.clip) {
                p.rect = engine::Rect::Intersect(p.rect, *e.clip);
                if (p.rect.width <= tolerance || p.rect.height <= tolerance) continue;
            }
            if (!Inside(p.rect, screen, tolerance)) fault(Describe(p) + " is out of the screen");
            byParent[go.transform().parent()].push_back(p);
        }
    }
    // The ad banner lies over the game: nothing a player reads or presses may be under it.
    if (const engine::GameObject* strip = engine::GameObject::Find("AdBanner/Strip")) {
        const engine::Rect banner = strip->GetComponent<engine::RectTransform>()->screenBounds();
        for (const auto& [parent, pieces] : byParent)
            for (const Piece& p : pieces) {
                const engine::Rect both = engine::Rect::Intersect(p.rect, banner);
                if (p.kind != Kind::Panel && p.kind != Kind::Icon && both.width > tolerance &&
                    both.height > tolerance && !inBanner(*p.object))
                    fault(Describe(p) + " is under the ad banner");
            }
    }
    // Each pair is looked at once. The piece collected first is named first, whichever of the two
    // lies on top, and an overlap must pass the tolerance both ways, so touching edges are no
    // fault.
    for (const auto& [parent, pieces] : byParent)
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const engine::Rect both = engine::Rect::Intersect(pieces[i].rect, pieces[j].rect);
                if (both.width > tolerance && both.height > tolerance &&
                    !MayOverlap(pieces[i], pieces[j]))
                    fault(Describe(pieces[i]) + " covers " + Describe(pieces[j]));
            }
}

void ScreenWalk::CheckWithPopups(const std::string& when, const std::string& view,
                                 const std::vector<std::string>& reached) {
    Check(when, view);
    // The list is complete before anything is switched on, so objects that a popup shows while it
    // is open do not join it. Only direct children of root canvases are taken.
    std::vector<engine::GameObject*> hidden;
    for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
        if (!canvas->transform().parent())
            for (engine::Transform* child : canvas->transform().children())
                if (!child->gameObject().activeSelf() &&
                    std::find(reached.begin(), reached.end(), child->gameObject().name) ==
                        reached.end())
                    hidden.push_back(&child->gameObject());
    // Each popup is hidden again before the next one opens. The steps in between let its own code
    // and layout run before it is looked at, and let the view settle afterwards. Passing it as
    // `only` keeps the view behind it, already checked, from being reported again.
    for (engine::GameObject* popup : hidden) {
        popup->SetActive(true);
        h_.Step(2);
        Check(when, view + " with " + popup->name, popup);
        popup->SetActive(false);
        h_.Step(1);
    }
}

// Gives an empty string when there are no faults; otherwise each fault starts a new line, with its
// cases in sorted order, as in "(de, en)".
std::string ScreenWalk::Report() const {
    std::string report;
    for (const auto& [fault, cases] : faults_) {
        report += "\n  " + fault + " (";
        for (const std::string& c : cases)
            report += (&c == &*cases.begin() ? "" : ", ") + c;
        report += ")";
    }
    return report;
}

} // namespace testing_support
