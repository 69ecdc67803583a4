/*
 * Flattens the canvases into one list of laid-out graphics in painting order, which serves both
 * drawing and hit testing. Render walks the list forward to paint it, and Raycast walks it
 * backward so that the topmost graphic wins. Each frame, BeginFrame turns the mouse state into
 * handler calls, then hands typed text to the focused field. The press and drag handlers found at
 * button down are kept across frames until release, so a drag goes on when the pointer leaves its
 * object.
 */
#include "platform/ui/UiModule.hpp"

#include "platform/engine/EventSystem.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/engine/TextInput.hpp"
#include "platform/render/RenderModule.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiDrawContext.hpp"

#include <algorithm>
#include <exception>

namespace engine {
namespace {
constexpr float kDragThreshold = 10.0f; // pixels of a 1080-line screen

PointerHandler* AsHandler(Behaviour* b) {
    return dynamic_cast<PointerHandler*>(b);
}

enum class Takes { Presses, Drags, Scrolls };

// The nearest live, enabled handler from the object upward that takes what is asked.
Behaviour* FindHandler(GameObject* start, Takes what) {
    auto takes = [what](const PointerHandler& h) {
        switch (what) {
        case Takes::Presses:
            return h.TakesPresses();
        case Takes::Drags:
            return h.TakesDrags();
        case Takes::Scrolls:
            return h.TakesScrolls();
        }
        return false;
    };
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        for (Behaviour* b : t->gameObject().GetComponents<Behaviour>()) {
            const PointerHandler* h = AsHandler(b);
            if (h && b->isActiveAndEnabled() && takes(*h)) return b;
        }
    return nullptr;
}

// Hidden graphics (inactive or disabled, and what lies under them) are collected only
// when the list asks for them, marked as hidden.
void CollectNode(const Transform& t, const RectTransform::Layout& layout, float alpha,
                 std::optional<Rect> clip, bool blocks, int order, bool hidden, bool includeHidden,
                 std::vector<UiModule::Entry>& out) {
    const GameObject& go = t.gameObject();
    if (const auto* group = go.GetComponent<CanvasGroup>()) {
        // alpha, blocks and clip are passed by value, so a change made here reaches this object
        // and everything below it but not its siblings. Two nested groups at 0.5 give 0.25, and a
        // group below cannot turn blocking back on.
        alpha *= group->alpha;
        blocks = blocks && group->blocksRaycasts;
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
        const bool shown = !hidden && g->isActiveAndEnabled();
        if (shown || includeHidden) out.push_back({g, layout, alpha, clip, blocks, order, !shown});
    }
    // Comes after the object's own graphics are added, so a mask clips its children but not
    // itself. Nested masks narrow the clip to their overlap.
    if (go.GetComponent<RectMask2D>()) {
        const Rect own = layout.screenBounds();
        clip = clip ? Rect::Intersect(*clip, own) : own;
    }
    for (const Transform* child : t.children()) {
        const GameObject& c = child->gameObject();
        if (!c.IsAlive() || (!c.activeSelf() && !includeHidden)) continue;
        CollectNode(*child, RectTransform::ChildLayout(layout, *child), alpha, clip, blocks, order,
                    hidden || !c.activeSelf(), includeHidden, out);
    }
}

// Keeps an exception from one handler from cutting short the rest of the frame's pointer and text
// work. Exceptions not derived from std::exception still pass through.
template <class Fn> void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        if (World::HasCurrent())
            World::Current().ReportError(std::string("interface: ") + e.what());
    }
}
} // namespace

UiModule::UiModule() {
    EventSystem::SetHitTest([this](Vector2 p) { return Raycast(p) != nullptr; });
    TextInput::Reset();
}

UiModule::~UiModule() {
    // The installed test captures this module's address, so it has to be replaced before the
    // module is gone.
    EventSystem::SetHitTest({});
    TextInput::SetActivationHandler({});
    TextInput::Reset();
}

UiModule* UiModule::Current() {
    return World::HasCurrent() ? Runtime::Current().GetModule<UiModule>() : nullptr;
}

std::vector<UiModule::Entry> UiModule::Collect(bool includeHidden) const {
    std::vector<UiModule::Entry> out;
    if (!World::HasCurrent()) return out;
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>(includeHidden))
        if ((includeHidden || c->isActiveAndEnabled()) &&
            RectTransform::RootCanvas(c->transform()) == c)
            roots.push_back(c);
    // Only outermost canvases are sorted; a nested one is painted in its place within its root,
    // under the root's order. Stable sorting leaves canvases of equal order as they were found.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : roots)
        CollectNode(c->transform(), c->layout(), 1.0f, std::nullopt, true, c->sortingOrder,
                    !c->isActiveAndEnabled(), includeHidden, out);
    return out;
}

GameObject* UiModule::Raycast(Vector2 screen) const {
    // Lays out the whole interface again on each call, so handlers that moved or removed objects
    // earlier in the frame are taken into account.
    const auto entries = Collect();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (it->clip && !it->clip->Contains(screen)) continue;
        const Vector2 local = it->layout.toScreen.Inverse().Apply(screen);
        // An element scaled to zero on an axis has determinant 0 and no inverse map, so it cannot
        // be hit.
        if (it->layout.toScreen.determinant() != 0.0f && it->graphic->Hit(local, it->layout.rect))
            return &it->graphic->gameObject();
    }
    return nullptr;
}

Selectable* UiModule::SelectableAt(Vector2 screen) const {
    // The search ends at the nearest handler that takes presses; if that is not a Selectable the
    // result is null, even with one further up.
    return dynamic_cast<Selectable*>(FindHandler(Raycast(screen), Takes::Presses));
}

void UiModule::SetFocus(Selectable* selectable) {
    Selectable* old = focused_.get();
    if (old == selectable) return;
    // Set before OnDeselect runs, so that the handler already sees the new focus and an exception
    // cannot leave the old one in place.
    focused_ = selectable;
    if (old) Guarded([&] { old->OnDeselect(); });
}

void UiModule::BeginFrame() {
    if (!World::HasCurrent()) return;
    // Pointer first: a press that focuses an input field lets that field receive the text typed in
    // the same frame.
    ProcessPointer();
    DeliverText();
}

void UiModule::ProcessPointer() {
    const Vector3 m = Input::mousePosition();
    const Vector2 pos{m.x, m.y};
    PointerEvent e{pos, pressPosition_, pos - lastPosition_};

    if (const Vector2 notches = Input::mouseScrollDelta(); notches != Vector2{})
        if (PointerHandler* s = AsHandler(FindHandler(Raycast(pos), Takes::Scrolls)))
            Guarded([&] { s->OnScroll(e, notches); });

    if (Input::GetMouseButtonDown(0)) {
        GameObject* hit = Raycast(pos);
        press_ = FindHandler(hit, Takes::Presses);
        drag_ = FindHandler(hit, Takes::Drags);
        dragging_ = false;
        // Moving lastPosition_ here as well makes the next frame's delta count from the press.
        pressPosition_ = lastPosition_ = pos;
        e = {pos, pos, {}};
        SetFocus(dynamic_cast<Selectable*>(press_.get()));
        if (PointerHandler* h = AsHandler(press_.get())) Guarded([&] { h->OnPointerDown(e); });
        if (PointerHandler* d = AsHandler(drag_.get()); d && !d->UsesDragThreshold()) {
            dragging_ = true;
            Guarded([&] { d->OnBeginDrag(e); });
        }
        return;
    }

    if (Input::GetMouseButton(0) && drag_) {
        PointerHandler* d = AsHandler(drag_.get());
        // Scales with the screen's height: 10 pixels at 1080 lines, 20 at 2160.
        const float threshold = kDragThreshold * static_cast<float>(Screen::height()) / 1080.0f;
        if (d && !dragging_ && Vector2::Distance(pos, pressPosition_) >= threshold) {
            dragging_ = true;
            Guarded([&] { d->OnBeginDrag(e); });
            // A handler that takes both the press and the drag keeps its press, so on release it
            // still gets OnPointerUp, and a click if the pointer is over it.
            if (press_ && press_.get() != drag_.get()) {
                if (PointerHandler* p = AsHandler(press_.get()))
                    Guarded([&] { p->OnPointerUp(e); });
                press_.reset();
            }
        }
        if (d && dragging_ && e.delta != Vector2{}) Guarded([&] { d->OnDrag(e); });
    }
    lastPosition_ = pos;

    if (Input::GetMouseButtonUp(0)) {
        if (PointerHandler* p = AsHandler(press_.get())) {
            Guarded([&] { p->OnPointerUp(e); });
            // The raycast runs after OnPointerUp, so the click is decided by the interface as that
            // call left it.
            if (FindHandler(Raycast(pos), Takes::Presses) == press_.get())
                Guarded([&] { p->OnPointerClick(e); });
        }
        if (PointerHandler* d = AsHandler(drag_.get()); d && dragging_)
            Guarded([&] { d->OnEndDrag(e); });
        press_.reset();
        drag_.reset();
        dragging_ = false;
    }
}

void UiModule::DeliverText() {
    // Taken before the focus check: edits that arrive while no input field has the focus are
    // dropped here.
    auto edits = TextInput::Take();
    auto* field = dynamic_cast<InputField*>(focused_.get());
    if (!field) return;
    for (const TextEdit& edit : edits)
        Guarded([&] { field->ApplyEdit(edit); });
}

void UiModule::Render() {
    RenderModule* render = RenderModule::Current();
    if (!render) return;
    // Tints go first because Populate, further down, draws the graphics with them.
    for (Selectable* s : FindObjectsOfType<Selectable>())
        s->ApplyTint();
    for (const Entry& e : Collect(render->warming())) {
        UiDrawContext ctx{e.hidden ? render->hidden() : render->frame(),
                          &render->renderer(),
                          e.layout,
                          e.alpha,
                          e.clip,
                          e.canvasOrder};
        e.graphic->Populate(ctx);
    }
}

} // namespace engine
