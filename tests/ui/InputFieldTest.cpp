/*
 * Types into an input field as a player would: a press gives it the focus, typed text goes to the
 * focused field, and Submit or a press elsewhere ends the edit. The fixture collects the text of
 * each ended edit, so the tests can check that it was reported once and with the right content.
 * Text is UTF-8, and several cases use characters longer than one byte.
 */
#include "support/Harness.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/engine/TextInput.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Harness;

namespace {

class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        Transform& canvas = DefaultControls::CreateCanvas().transform();
        field = &DefaultControls::CreateInputField(canvas, "Nickname", "Your name");
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        // A second control, set 300 units below the centre, gives the tests somewhere else to
        // press.
        DefaultControls::CreateButton(canvas, "Ok", "OK")
            .GetComponent<RectTransform>()
            ->anchoredPosition = {0.0f, -300.0f};
    }
    Harness h{Harness::EngineOnly()};
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, AClickFocusesTypingFillsAndReturnEnds) {
    h.Type("ignored"); // nothing has the focus yet
    h.Press("Canvas/Nickname");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(TextInput::active());
    h.Type("Robin");
    h.Type(" Hood");
    EXPECT_EQ(field->text(), "Robin Hood");
    h.Submit();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(ended, (std::vector<std::string>{"Robin Hood"}));
    // The field's own text is current at once; the shown component is compared after a further
    // frame.
    h.Step();
    EXPECT_EQ(field->textComponent->text, "Robin Hood");
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    struct Case {
        int limit;
        std::string typed, kept;
    };
    // The first five characters kept, Çağrı, take 8 bytes, so a byte count would cut them short. A
    // limit of 0 means no limit.
    for (const Case& c : {Case{5, "Çağrı Yılmaz", "Çağrı"}, Case{3, "日本語です", "日本語"},
                          Case{0, "Ünal", "Ünal"}}) {
        field->SetText("");
        field->characterLimit = c.limit;
        h.Press("Canvas/Nickname");
        h.Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.limit;
        // Ends the edit so that the next round's press focuses the field afresh.
        h.Submit();
    }
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    h.Press("Canvas/Nickname");
    h.Type("Zoë");
    // The last character takes two bytes in UTF-8; removing just one would leave a broken sequence
    // behind.
    TextInput::Queue({TextEdit::Kind::Backspace, {}});
    h.Step();
    EXPECT_EQ(field->text(), "Zo");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
    h.Press("Canvas/Nickname");
    h.Type("Tell");
    h.Press("Canvas/Ok");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Tell"}));
}

TEST_F(InputFieldTest, ContentTypesFilterWhatIsTyped) {
    field->contentType = InputField::ContentType::IntegerNumber;
    h.Press("Canvas/Nickname");
    h.Type("-12a3.5");
    // The letter and the dot are dropped one by one while the rest of the same input is kept,
    // leading minus included.
    EXPECT_EQ(field->text(), "-1235");
    field->SetText("");
    field->contentType = InputField::ContentType::Alphanumeric;
    // No new press is needed: the field still has the focus, and the changed content type applies
    // to what is typed next.
    h.Type("a b_c9!");
    EXPECT_EQ(field->text(), "abc9");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmptyAndUnfocused) {
    h.Step();
    EXPECT_TRUE(field->placeholder->enabled());
    h.Press("Canvas/Nickname");
    // Still empty here, so the focus alone hides the placeholder; ending the edit without text
    // brings it back.
    EXPECT_FALSE(field->placeholder->enabled());
    h.Submit();
    EXPECT_TRUE(field->placeholder->enabled());
    field->SetText("x");
    h.Step();
    EXPECT_FALSE(field->placeholder->enabled());
}

} // namespace
