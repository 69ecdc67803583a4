/*
 * Builds the practice screens' own widgets by taking parts from the shared kit and adjusting them.
 * Pictures and bars have raycasts switched off, so they do not take presses meant for what lies
 * behind them.
 */
#include "practice/scenes/PracticeWidgets.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/Slider.hpp"

using engine::GameObject;
using engine::Vector2;
using UI = engine::DefaultControls;

GameObject& PracticeWidgets::Field(std::string_view backdrop) {
    GameObject& canvas = SceneBase({0.23f, 0.25f, 0.48f, 1.0f});
    // The kit's scene base is built first because its backdrop object is looked up by name and
    // given the new picture. If it is not found, the kit's own look stays.
    if (GameObject* back = GameObject::Find("Backdrop"))
        if (auto* sr = back->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(backdrop);
    return canvas;
}

engine::Image& PracticeWidgets::Picture(engine::Transform& parent, std::string name,
                                        std::string_view sprite, Vector2 position, Vector2 size,
                                        Vector2 anchor) {
    engine::Image& image =
        UI::CreatePicture(parent, std::move(name), sprite, position, size, anchor);
    image.raycastTarget = false;
    return image;
}

engine::Slider& PracticeWidgets::Bar(engine::Transform& parent, std::string name, Vector2 size,
                                     engine::Color fill) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.AddComponent<engine::RectTransform>().sizeDelta = size;
    auto& slider = go.AddComponent<engine::Slider>();
    // Not interactable, so the value changes from code and not by dragging.
    slider.interactable = false;
    slider.maxValue = 100.0f;
    engine::Image& back =
        UI::CreateImage(go.transform(), "Background", engine::Color::white(), "battle/bar_back");
    UI::Rect(back.gameObject()).Stretch();
    back.raycastTarget = false;
    GameObject& area = GameObject::Create("Fill Area", &go.transform());
    // Inset by 3 on each side: a 150 by 20 bar leaves 144 by 14 for the fill.
    area.AddComponent<engine::RectTransform>().Stretch(3.0f, 3.0f, 3.0f, 3.0f);
    engine::Image& bar = UI::CreateImage(area.transform(), "Fill", fill, "battle/bar_fill");
    UI::Rect(bar.gameObject()).Stretch();
    bar.raycastTarget = false;
    // The slider shows its value by resizing this rectangle, so the fill needs a parent of its own
    // that marks the full extent.
    slider.fillRect = &UI::Rect(bar.gameObject());
    // Starts full, equal to maxValue, without notifying listeners.
    slider.SetValueWithoutNotify(100.0f);
    return slider;
}
