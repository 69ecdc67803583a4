/*
 * Keeps a chosen index into the options, mirrors its text in the caption, and builds the open list
 * from scratch each time it is shown. Show puts two objects under the root canvas, a full-size
 * blocker and the list above it; Hide destroys both. A click on an item goes through Pick to
 * SetValue, while a click on the blocker only hides. All changes of choice by index meet in Set,
 * which clamps, refreshes the caption and then notifies.
 */
#include "platform/ui/Dropdown.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>

namespace engine {

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    // With 4 options, -3 becomes 0 and 9 becomes 3. With no options the value is 0.
    const int clamped =
        options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != value_;
    value_ = clamped;
    RefreshShownValue();
    // Listeners run last, so they already see the new value and caption. Setting the same value
    // again refreshes the caption but stays silent.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Goes back to the first index without telling the listeners.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // When there are options, value_ must be a valid index into them.
    captionText->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)].text;
}

void Dropdown::Start() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and blocker hang under the canvas, not under this object, so they have to be
    // removed explicitly.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Pick(int index) {
    // Closing first means that listeners called by SetValue find the dropdown already collapsed.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) Destroy(*l);
    if (GameObject* b = blocker_.get()) Destroy(*b);
    // Dropping the references makes isExpanded() false at once and a second Hide harmless.
    list_.reset();
    blocker_.reset();
}

void Dropdown::Show() {
    Canvas* canvas = RectTransform::RootCanvas(transform());
    if (!canvas || options.empty() || isExpanded()) return;
    Transform& root = canvas->transform();

    // Made before the list, so it paints beneath it. Its clear image is invisible but still
    // catches the pointer, so a click outside the list closes it.
    GameObject& blocker = GameObject::Create("Blocker", &root);
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>().color = Color::clear();
    blocker.AddComponent<Button>().onClick.AddListener(*this, [this] { Hide(); });
    blocker_ = &blocker;

    // The dropdown's corners in the canvas's space (origin at its centre).
    const Affine2 toCanvas = canvas->layout().toScreen.Inverse();
    const auto* own = GetComponent<RectTransform>();
    const auto corners = own ? own->screenCorners() : std::array<Vector2, 4>{};
    // Corner 0 is the bottom left, 1 the bottom right and 3 the top left.
    const Vector2 bottomLeft = toCanvas.Apply(corners[0]);
    const Vector2 topLeft = toCanvas.Apply(corners[3]);
    const float width = Vector2::Distance(toCanvas.Apply(corners[1]), bottomLeft);
    const int count = static_cast<int>(options.size());
    // Ten options with a maximum of 6 show 6 rows, 384 units at the default height. At least one
    // row is shown even if the maximum is 0.
    const int visible = std::max(1, std::min(count, maxVisibleItems));
    const float height = static_cast<float>(visible) * itemHeight;
    // The canvas's origin is its centre, so its bottom edge is at minus half its height. On a
    // canvas 1080 high, a 384-unit list fits below while the control's bottom is at -156 or
    // higher.
    const bool below = bottomLeft.y - height >= -canvas->size().y * 0.5f;

    GameObject& list = GameObject::Create("Dropdown List", &root);
    auto& lrt = list.AddComponent<RectTransform>();
    lrt.anchorMin = lrt.anchorMax = {0.5f, 0.5f};
    // The pivot is the list corner that touches the control, so the list grows down from the
    // control's bottom or up from its top.
    lrt.pivot = below ? Vector2{0.0f, 1.0f} : Vector2{0.0f, 0.0f};
    lrt.anchoredPosition = below ? bottomLeft : topLeft;
    lrt.sizeDelta = {width, height};
    list.AddComponent<Image>().color = listColor;
    list.AddComponent<RectMask2D>();
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    list_ = &list;

    GameObject& content = GameObject::Create("Content", &list.transform());
    auto& crt = content.AddComponent<RectTransform>();
    crt.anchorMin = {0.0f, 1.0f};
    crt.anchorMax = {1.0f, 1.0f};
    crt.pivot = {0.5f, 1.0f};
    crt.sizeDelta = {0.0f, static_cast<float>(count) * itemHeight};
    // Opens scrolled to the chosen row, but never past the end: index 8 of 10 with 6 visible asks
    // for 512 units and gets 256.
    crt.anchoredPosition = {0.0f, std::clamp(static_cast<float>(value_) * itemHeight, 0.0f,
                                             static_cast<float>(count - visible) * itemHeight)};
    scroll.content = &crt;

    const Text* caption = captionText.get();
    for (int i = 0; i < count; ++i) {
        GameObject& item = GameObject::Create("Item " + std::to_string(i), &content.transform());
        auto& irt = item.AddComponent<RectTransform>();
        irt.anchorMin = {0.0f, 1.0f};
        irt.anchorMax = {1.0f, 1.0f};
        irt.pivot = {0.5f, 1.0f};
        irt.anchoredPosition = {0.0f, -static_cast<float>(i) * itemHeight};
        // Each row is a little smaller than its slot, which leaves gaps: 58 units of 64 in height.
        irt.sizeDelta = {-8.0f, itemHeight - 6.0f};
        item.AddComponent<Image>().color = i == value_ ? selectedItemColor : itemColor;
        // The index is captured by value because i moves on with the loop.
        item.AddComponent<Button>().onClick.AddListener(*this, [this, i] { Pick(i); });

        GameObject& label = GameObject::Create("Label", &item.transform());
        label.AddComponent<RectTransform>().Stretch(24.0f, 0.0f, 24.0f, 0.0f);
        auto& text = label.AddComponent<Text>();
        text.text = options[static_cast<size_t>(i)].text;
        text.color = itemTextColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.fontSize = caption ? caption->fontSize : 36;
        text.font = caption ? caption->font : nullptr;
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 14;
        text.resizeTextMaxSize = text.fontSize;
    }
}

} // namespace engine
