/*
 * Builds each control as a small tree of objects: a root with a RectTransform, the components that
 * make it work, and child parts for its graphics. The creators share one pattern: make the object
 * through Child, ImageControl or another creator, replace the default size and place with Stretch
 * or Place, then hand the finished parts to the control by reference. Nothing is kept here between
 * calls; the result lives wholly in the objects created. A part has to exist before it can be
 * wired, so the wiring mostly comes last.
 */
#include "platform/ui/DefaultControls.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectMask2D.hpp"

namespace engine {
namespace {
// Every element made under a parent starts here, which is what lets Rect count on finding a
// RectTransform.
GameObject& Child(Transform& parent, std::string name, Vector2 size) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.AddComponent<RectTransform>().sizeDelta = size;
    return go;
}
// A control drawn as an image of the sprite, which is its target graphic.
template <class T>
T& ImageControl(Transform& parent, std::string name, Vector2 size, std::string_view sprite) {
    // Image and control share one object. The image comes first so that its address is ready to
    // become the target graphic, the one the control tints to show its state.
    GameObject& go = Child(parent, std::move(name), size);
    auto& image = go.AddComponent<Image>();
    image.SetSprite(sprite);
    auto& control = go.AddComponent<T>();
    control.targetGraphic = &image;
    return control;
}
} // namespace

GameObject& DefaultControls::CreateCanvas(std::string name, int sortingOrder) {
    // Created without a parent, so the canvas is the root of its own tree; its RectTransform is
    // added here because Child is not used.
    GameObject& go = GameObject::Create(std::move(name));
    go.AddComponent<RectTransform>();
    go.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return go;
}

Image& DefaultControls::CreateImage(Transform& parent, std::string name, Color color,
                                    std::string_view sprite) {
    GameObject& go = Child(parent, std::move(name), {100.0f, 100.0f});
    auto& image = go.AddComponent<Image>();
    image.color = color;
    // With no sprite name the image stays without a sprite and is drawn as a flat rectangle of the
    // colour.
    if (!sprite.empty()) image.SetSprite(sprite);
    return image;
}

Text& DefaultControls::CreateText(Transform& parent, std::string name, std::string text,
                                  int fontSize, Color color) {
    // The box is 1.6 times the font size high, so size 44 gives 70.4 units. Callers that need the
    // text to follow its parent stretch it afterwards.
    GameObject& go = Child(parent, std::move(name), {600.0f, static_cast<float>(fontSize) * 1.6f});
    auto& t = go.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Button& DefaultControls::CreateButton(Transform& parent, std::string name, std::string label) {
    auto& button = ImageControl<Button>(parent, std::move(name), {360.0f, 110.0f}, "ui_button");
    Text& text = CreateText(button.transform(), "Text", std::move(label), 44, kInk);
    // Replaces the fixed 600-unit box with one that follows the button: 16 units off each side
    // leave 328 of the 360 for the label, and best fit shrinks longer labels from 44 down to 18.
    Rect(text.gameObject()).Stretch(16.0f, 10.0f, 16.0f, 14.0f);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 18;
    text.resizeTextMaxSize = 44;
    return button;
}

Toggle& DefaultControls::CreateToggle(Transform& parent, std::string name, std::string label) {
    // The root carries the Toggle but no image, so the box below serves as both its target graphic
    // and its press area; presses on the box pass up to the toggle.
    GameObject& go = Child(parent, std::move(name), {420.0f, 72.0f});
    auto& toggle = go.AddComponent<Toggle>();
    Image& box = CreateImage(go.transform(), "Background", Color::white(), "ui_toggle_box");
    Rect(box.gameObject()).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f});
    box.raycastTarget = true;
    Image& check = CreateImage(box.transform(), "Checkmark", kAccent, "ui_check");
    Rect(check.gameObject()).Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    // The mark lies over the box, so it must not catch the pointer itself. It starts hidden, and
    // the toggle receives it below as its graphic.
    check.raycastTarget = false;
    check.SetEnabled(false);
    Text& text = CreateText(go.transform(), "Label", std::move(label), 36, kInk);
    // The left inset is the 72-unit box plus a gap of 20.
    Rect(text.gameObject()).Stretch(92.0f, 0.0f, 0.0f, 0.0f);
    text.alignment = TextAnchor::MiddleLeft;
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    return toggle;
}

Slider& DefaultControls::CreateSlider(Transform& parent, std::string name) {
    GameObject& go = Child(parent, std::move(name), {420.0f, 48.0f});
    auto& slider = go.AddComponent<Slider>();
    Image& track = CreateImage(go.transform(), "Background", Color::white(), "ui_slider_track");
    Rect(track.gameObject()).Stretch(0.0f, 12.0f, 0.0f, 12.0f);
    // The fill and the handle each sit in an area of their own, so the insets of the area bound
    // the part while the slider is given only the part's rectangle.
    GameObject& fillArea = Child(go.transform(), "Fill Area", {});
    Rect(fillArea).Stretch(0.0f, 12.0f, 0.0f, 12.0f);
    Image& fill = CreateImage(fillArea.transform(), "Fill", kAccent, "ui_slider_fill");
    // Clears the 100 x 100 that CreateImage gives, so the fill's size comes from its anchors
    // alone.
    Rect(fill.gameObject()).sizeDelta = {};
    fill.raycastTarget = false;
    GameObject& handleArea = Child(go.transform(), "Handle Slide Area", {});
    // Insets of 20 on both sides leave the handle an area 380 units wide in the 420-unit slider.
    Rect(handleArea).Stretch(20.0f, 0.0f, 20.0f, 0.0f);
    Image& handle = CreateImage(handleArea.transform(), "Handle", Color::white(), "ui_handle");
    // A fixed width of 48 with no extra height: the handle is as tall as its anchors span.
    Rect(handle.gameObject()).sizeDelta = {48.0f, 0.0f};
    slider.targetGraphic = &handle;
    slider.fillRect = Rect(fill.gameObject());
    slider.handleRect = Rect(handle.gameObject());
    return slider;
}

Dropdown& DefaultControls::CreateDropdown(Transform& parent, std::string name,
                                          const std::vector<std::string>& options) {
    auto& dropdown = ImageControl<Dropdown>(parent, std::move(name), {420.0f, 80.0f}, "ui_field");
    Text& label = CreateText(dropdown.transform(), "Label", "", 36, kInk);
    // The wide right inset keeps the caption clear of the arrow, which is 36 units wide and set 20
    // in from the right edge.
    Rect(label.gameObject()).Stretch(24.0f, 6.0f, 72.0f, 6.0f);
    label.alignment = TextAnchor::MiddleLeft;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 16;
    label.resizeTextMaxSize = 36;
    Image& arrow = CreateImage(dropdown.transform(), "Arrow", kAccent, "ui_arrow_down");
    Rect(arrow.gameObject()).Place({1.0f, 0.5f}, {-20.0f, 0.0f}, {36.0f, 36.0f});
    arrow.raycastTarget = false;
    // Must come before AddOptions, which refreshes the caption at once; without a caption that
    // refresh does nothing and the label would stay blank until Start.
    dropdown.captionText = &label;
    dropdown.AddOptions(options);
    return dropdown;
}

InputField& DefaultControls::CreateInputField(Transform& parent, std::string name,
                                              std::string placeholder) {
    auto& field = ImageControl<InputField>(parent, std::move(name), {520.0f, 84.0f}, "ui_field");
    // The hint is the ink colour at 45% alpha. It fills the same rectangle as the typed text, and
    // the field shows it only while it is empty and unfocused.
    Text& hint = CreateText(field.transform(), "Placeholder", std::move(placeholder), 34,
                            Color{kInk.r, kInk.g, kInk.b, 0.45f});
    Rect(hint.gameObject()).Stretch(24.0f, 6.0f, 24.0f, 6.0f);
    hint.alignment = TextAnchor::MiddleLeft;
    Text& text = CreateText(field.transform(), "Text", "", 34, kInk);
    Rect(text.gameObject()).Stretch(24.0f, 6.0f, 24.0f, 6.0f);
    text.alignment = TextAnchor::MiddleLeft;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

ScrollRect& DefaultControls::CreateScrollView(Transform& parent, std::string name) {
    GameObject& go = Child(parent, std::move(name), {600.0f, 400.0f});
    go.AddComponent<Image>().color = kPanel;
    auto& scroll = go.AddComponent<ScrollRect>();
    GameObject& viewport = Child(go.transform(), "Viewport", {});
    Rect(viewport).Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    viewport.AddComponent<RectMask2D>();
    // The content is 800 units tall in a viewport of 384 (400 less 8 at each end), so there is
    // something to scroll from the start.
    GameObject& content = Child(viewport.transform(), "Content", {0.0f, 800.0f});
    auto& crt = Rect(content);
    // Anchored along the viewport's top edge with the pivot at its own top: the content keeps the
    // viewport's width, and a change of height moves its bottom edge only.
    crt.anchorMin = {0.0f, 1.0f};
    crt.anchorMax = {1.0f, 1.0f};
    crt.pivot = {0.5f, 1.0f};
    scroll.viewport = Rect(viewport);
    scroll.content = crt;
    return scroll;
}

Image& DefaultControls::CreatePicture(Transform& parent, std::string name, std::string_view sprite,
                                      Vector2 position, Vector2 size, Vector2 anchor) {
    Image& image = CreateImage(parent, std::move(name), Color::white(), sprite);
    // Pictures are often laid over a control, as in CreateIconButton, and must leave the press to
    // what lies beneath.
    image.raycastTarget = false;
    image.preserveAspect = true;
    Rect(image.gameObject()).Place(anchor, position, size);
    return image;
}

Button& DefaultControls::CreateSpriteButton(Transform& parent, std::string name,
                                            std::string_view sprite, Vector2 position, Vector2 size,
                                            Vector2 anchor) {
    auto& button = ImageControl<Button>(parent, std::move(name), size, sprite);
    // Place pins the button to the caller's anchor; until then it has only its size.
    Rect(button.gameObject()).Place(anchor, position, size);
    return button;
}

Button& DefaultControls::CreateIconButton(Transform& parent, std::string name,
                                          std::string_view sprite, std::string_view icon,
                                          Vector2 position, float size, float iconShare,
                                          Vector2 anchor) {
    Button& button =
        CreateSpriteButton(parent, std::move(name), sprite, position, {size, size}, anchor);
    // The icon is raised by 3% of the side. A button of 100 with an iconShare of 0.6 gets a 60 x
    // 60 icon, 3 units above the centre.
    CreatePicture(button.transform(), "Icon", icon, {0.0f, size * 0.03f},
                  {size * iconShare, size * iconShare});
    return button;
}

RectTransform& DefaultControls::Rect(GameObject& go) {
    // The object must already have a RectTransform, since the result is dereferenced without a
    // test.
    return *go.GetComponent<RectTransform>();
}

void DefaultControls::OnClick(Button& button, const Object& owner, std::function<void()> handler) {
    button.onClick.AddListener(owner, std::move(handler));
}

} // namespace engine
