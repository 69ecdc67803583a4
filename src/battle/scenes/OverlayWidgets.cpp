/*
 * Creates the panels, texts and buttons that the battle's dialogs and end screens are put together
 * from. The larger pieces rest on the smaller ones: Board and Button take their text from Label,
 * and Label is Plain with a localisation key attached. Each function creates its object under the
 * given parent, places it and returns a reference for further changes, and no state is kept
 * between calls.
 */
#include "battle/scenes/OverlayWidgets.hpp"

#include "core/LocalizationManager.hpp"
#include "core/LocalizationUIText.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::GameObject;
using engine::Vector2;
using UI = engine::DefaultControls;

namespace {
constexpr float kIconShare = 0.6f; // of a round button's size
}

GameObject& OverlayWidgets::Screen(engine::Transform& parent, std::string name) {
    engine::Image& shade = UI::CreateImage(parent, std::move(name), kShade);
    // The shade covers its parent, so it is full-screen only under the canvas or an object that
    // fills the canvas.
    UI::Rect(shade.gameObject()).Stretch();
    shade.gameObject().SetActive(false);
    return shade.gameObject();
}

engine::Image& OverlayWidgets::Board(engine::Transform& parent, std::string name,
                                     std::string titleKey, Vector2 position, Vector2 size) {
    engine::Image& board =
        UI::CreateImage(parent, std::move(name), engine::Color::white(), "overlay/panel");
    UI::Rect(board.gameObject()).Place(kCentre, position, size);
    UI::CreatePicture(board.transform(), "Ribbon", "overlay/ribbon", {0.0f, 10.0f},
                      {size.x * 0.78f, 150.0f}, {0.5f, 1.0f});
    // The title is narrower than the ribbon so that it stays inside it: on a 900-unit board the
    // ribbon is 702 wide and the title 558. It lies on the ribbon and not on the board's face,
    // hence onBoard is false and the ink is light.
    Label(board.transform(), "Title", std::move(titleKey), 62, {0.0f, 18.0f},
          {size.x * 0.62f, 96.0f}, false, {0.5f, 1.0f});
    return board;
}

engine::Text& OverlayWidgets::Plain(engine::Transform& parent, std::string name, int fontSize,
                                    Vector2 position, Vector2 size, bool onBoard, Vector2 anchor) {
    engine::Text& t =
        UI::CreateText(parent, std::move(name), "", fontSize, onBoard ? kDarkInk : kInk);
    UI::Rect(t.gameObject()).Place(anchor, position, size);
    if (!onBoard) {
        t.outlineWidth = 4.0f;
        t.outlineColor = kOutline;
    }
    // A long translation shrinks to fit its box, down to a third of the asked size: 72 may go down
    // to 24, and 40 down to 13 by integer division.
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = fontSize / 3;
    t.resizeTextMaxSize = fontSize;
    // Without a manager or a font the text keeps the font that CreateText gave it.
    if (const LocalizationManager* loc = LocalizationManager::Instance())
        if (loc->GetFont()) t.font = loc->GetFont();
    return t;
}

engine::Text& OverlayWidgets::Label(engine::Transform& parent, std::string name, std::string key,
                                    int fontSize, Vector2 position, Vector2 size, bool onBoard,
                                    Vector2 anchor) {
    // Plain leaves the text empty; the words come through the key on the component added next.
    engine::Text& t = Plain(parent, std::move(name), fontSize, position, size, onBoard, anchor);
    t.gameObject().AddComponent<LocalizationUIText>().key = std::move(key);
    return t;
}

engine::Button& OverlayWidgets::Button(engine::Transform& parent, std::string name,
                                       std::string_view colour, std::string labelKey,
                                       Vector2 position, Vector2 size, std::string_view icon,
                                       Vector2 anchor) {
    engine::Button& button = UI::CreateSpriteButton(
        parent, std::move(name), "overlay/button_" + std::string(colour), position, size, anchor);
    float textLeft = size.y * 0.25f;
    if (!icon.empty()) {
        const float side = size.y * 0.66f;
        UI::CreatePicture(button.transform(), "Icon", icon,
                          {size.y * 0.16f + side * 0.5f, size.y * 0.04f}, {side, side},
                          {0.0f, 0.5f});
        // The label makes room for the icon. On a button 100 high the icon is 66 wide and the text
        // starts 96 from the left edge, instead of 25 without an icon.
        textLeft = size.y * 0.3f + side;
    }
    const int fontSize = static_cast<int>(size.y * 0.42f);
    // Position and size are left empty because the Stretch below sets the text's rectangle from
    // the button's edges. The margins are shares of the height, so they grow with the button.
    engine::Text& text =
        labelKey.empty()
            ? Plain(button.transform(), "Text", fontSize, {}, {}, false)
            : Label(button.transform(), "Text", std::move(labelKey), fontSize, {}, {}, false);
    UI::Rect(text.gameObject()).Stretch(textLeft, size.y * 0.16f, size.y * 0.25f, size.y * 0.1f);
    return button;
}

engine::Button& OverlayWidgets::IconButton(engine::Transform& parent, std::string name,
                                           std::string_view icon, Vector2 position, float size,
                                           Vector2 anchor) {
    // The icon keeps its share of the button at any size, for example 72 units on a 120-unit
    // button.
    return UI::CreateIconButton(parent, std::move(name), "overlay/button_round", icon, position,
                                size, kIconShare, anchor);
}
