#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Module.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/render/Rect.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

#include <optional>
#include <vector>

namespace engine {

class PointerHandler;
class Selectable;

// The interface's frame work. In BeginFrame (after the input is read) it passes the primary
// pointer to the controls: the topmost raycast target under a press picks the control (see
// PointerHandler), and typed text goes to the focused input field. In Render (after the
// render module) it appends every canvas's graphics to the frame, canvases by sorting order,
// each in hierarchy order (in a scene's first frame also the hidden graphics, to the render
// module's hidden list). It installs the pointer-over-interface test of EventSystem.
// Add it to the runtime after the RenderModule.
class UiModule : public Module {
  public:
    UiModule();
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    // The running one, or nullptr.
    static UiModule* Current();

    // One graphic as this frame lays it out.
    struct Entry {
        Graphic* graphic = nullptr;
        RectTransform::Layout layout;
        float alpha = 1.0f;
        std::optional<Rect> clip;
        bool blocksRaycasts = true;
        int canvasOrder = 0;
        bool hidden = false; // inactive or disabled (collected only when asked for)
    };
    // Every active, enabled graphic of every canvas, in painting order; with includeHidden
    // also the hidden ones, marked.
    std::vector<Entry> Collect(bool includeHidden = false) const;
    // The object of the topmost raycast target at a screen point, or nullptr.
    GameObject* Raycast(Vector2 screen) const;
    // The control a press at a screen point would reach (interactable or not), or nullptr.
    Selectable* SelectableAt(Vector2 screen) const;

    Selectable* focused() const { return focused_.get(); }
    void SetFocus(Selectable* selectable);

    void BeginFrame() override;
    void Render() override;

  private:
    void ProcessPointer();
    void DeliverText();

    Ref<Selectable> focused_;
    Ref<Behaviour> press_;
    Ref<Behaviour> drag_;
    bool dragging_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

} // namespace engine
