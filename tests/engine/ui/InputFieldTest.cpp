// The single-line text box: focus by click, typing through the router, editing keys, the
// content types and the character limit, and how an edit ends.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

// Drives a text field from the outside, sending presses, typed text and keys to UISystem and
// checking the field's text, its caret and the events it sends. SetUp wires the field to its
// label, placeholder and caret and adds a button elsewhere on the screen. Listeners collect
// changes, submits and ended edits in vectors, which the tests read to see what was sent and how
// often. A field takes typing only between the tap that focuses it and whatever ends the edit, so
// each test taps first.
class InputFieldTest : public UITest {
 protected:
  void SetUp() override {
    GameObject* go = Box(nullptr, "Field", {540, 600}, {600, 120});
    GameObject* label = Node(go, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    text = label->AddComponent<Text>();
    text->alignment = TextAnchor::MiddleLeft;
    GameObject* hint = Node(go, "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
    hint->AddComponent<Text>()->text = "Enter a number";
    // A child of the label, so its anchored position is measured within the text area.
    GameObject* caret = Node(label, "Caret", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, 60});
    // The caret lies over the field and must not catch taps meant for it.
    caret->AddComponent<Image>()->raycastTarget = false;
    field = go->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint->GetComponent<Text>();
    field->caret = caret->GetComponent<RectTransform>();
    // The three listeners capture the fixture, so they must not be called once its vectors are
    // gone.
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onSubmit.AddListener([this](const std::string& s) { submitted.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    field->SetText("");
    button = Box(nullptr, "Button", {540, 1200}, {300, 150})->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // The runtime (and the field with it) outlives this fixture's vectors: end the edit first.
  void TearDown() override { field->DeactivateInputField(); }
  // Press and release at the same point make a click; the press alone already ends an edit open
  // elsewhere.
  void Tap(glm::vec2 p) {
    UISystem::Get().HandleInput(InputEvent::Down(p));
    UISystem::Get().HandleInput(InputEvent::Up(p));
  }
  // The result tells whether the UI used the text; false means no field has the keyboard.
  bool Type(const std::string& s) { return UISystem::Get().HandleInput(InputEvent::Typed(s)); }
  bool Press(Key k) { return UISystem::Get().HandleInput(InputEvent::KeyPress(k)); }
  bool PlaceholderShown() const { return field->placeholder->gameObject().activeSelf(); }
  bool CaretShown() const { return field->caret->gameObject().activeSelf(); }

  InputField* field = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<std::string> changes, submitted, ended;
};

TEST_F(InputFieldTest, AClickFocusesTheFieldAndTheKeyboardEditsItUntilReturn) {
  EXPECT_FALSE(Type("x")) << "nothing has the keyboard yet: the text goes on to the map";
  EXPECT_TRUE(PlaceholderShown());
  Tap({540, 600});
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(UISystem::Get().focusedField(), field);
  EXPECT_TRUE(UISystem::Get().WantsTextInput());
  EXPECT_TRUE(CaretShown());

  EXPECT_TRUE(Type("糖果"));
  EXPECT_TRUE(Type("ab"));
  EXPECT_EQ(field->text(), "糖果ab");
  EXPECT_EQ(text->text, "糖果ab");
  EXPECT_FALSE(PlaceholderShown());
  EXPECT_EQ(field->caretPosition(), 4);  // characters, not bytes

  // Two steps left from 4 put the caret between the two Chinese characters and ab. Backspace then
  // takes the whole character before the caret, several bytes in UTF-8.
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Backspace);  // removes 果
  EXPECT_EQ(field->text(), "糖ab");
  // With the caret at 0, Delete takes the character after it, and the next typed text goes in
  // front of ab.
  Press(Key::Home);
  Press(Key::Delete);
  Type("<b>");
  EXPECT_EQ(field->text(), "<b>ab");
  EXPECT_FALSE(text->richText) << "what is typed is shown as typed";
  Press(Key::End);
  Type("!");
  EXPECT_EQ(field->text(), "<b>ab!");
  EXPECT_EQ(changes.size(), 6u);  // one per typed piece or key: 糖果, ab, backspace, delete, <b>, !

  // Return both submits and ends the edit, so each list gets the text once.
  EXPECT_TRUE(Press(Key::Return));
  EXPECT_EQ(submitted, std::vector<std::string>{"<b>ab!"});
  EXPECT_EQ(ended, std::vector<std::string>{"<b>ab!"});
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(UISystem::Get().WantsTextInput());
  EXPECT_FALSE(CaretShown());
  EXPECT_FALSE(Type("z"));
  EXPECT_EQ(field->text(), "<b>ab!");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEditBeforeThatControlReacts) {
  Tap({540, 600});
  Type("12");
  std::string seenByButton;
  // Runs during the click and notes the last ended edit, so "12" proves that onEndEdit came before
  // onClick.
  button->onClick.AddListener([this, &seenByButton] { seenByButton = ended.empty() ? "(edit open)" : ended.back(); });
  Tap({540, 1200});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(seenByButton, "12");
  // Leaving the field by a press elsewhere ends the edit but does not submit it.
  EXPECT_TRUE(submitted.empty());
  EXPECT_FALSE(field->isFocused());

  // Escape gives the edit up: the text from before it comes back.
  Tap({540, 600});
  Type("34");
  Press(Key::Escape);
  EXPECT_EQ(field->text(), "12");
  // Giving up still sends onEndEdit, with the restored text.
  EXPECT_EQ(ended.back(), "12");

  // Focusing selects the whole text: typing replaces it, Backspace clears it, an arrow keeps it.
  Tap({540, 600});
  EXPECT_TRUE(field->allSelected());
  Type("5");
  EXPECT_EQ(field->text(), "5");
  Press(Key::Return);
  Tap({540, 600});
  // The arrow drops the selection and leaves the caret at the end, so 6 is added after 5.
  Press(Key::Right);
  Type("6");
  EXPECT_EQ(field->text(), "56");
  Press(Key::Return);
  Tap({540, 600});
  Press(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  // Escape brings back the text from the moment of focus, even though it had been cleared.
  Press(Key::Escape);
  EXPECT_EQ(field->text(), "56");

  // A field that goes away while focused lets go of the keyboard.
  Tap({540, 600});
  field->gameObject().SetActive(false);
  EXPECT_EQ(UISystem::Get().focusedField(), nullptr);
  // Six ended edits: the press on the button, Escape, Return twice, Escape again, and the
  // deactivation.
  EXPECT_EQ(ended.size(), 6u);
}

TEST_F(InputFieldTest, ContentTypesAndTheLimitFilterWhatIsTyped) {
  // A limit of 0 means none. Each string in typed arrives as its own event, so the filter must
  // also judge a piece against the text already there: after -123 a second minus is refused, and
  // from .5 only the 5 stays.
  struct Case {
    InputContentType type;
    int limit;
    std::vector<std::string> typed;
    std::string expected;
  } cases[] = {
      {InputContentType::IntegerNumber, 0, {"-12a3", "-", ".5"}, "-1235"},
      {InputContentType::IntegerNumber, 0, {"abc"}, ""},
      {InputContentType::DecimalNumber, 0, {"1.5.2", "-"}, "1.52"},
      {InputContentType::DecimalNumber, 0, {"-0.25"}, "-0.25"},
      {InputContentType::Standard, 0, {"a\nb\tc"}, "abc"},
      {InputContentType::Standard, 3, {"糖果店", "x"}, "糖果店"},
      {InputContentType::IntegerNumber, 4, {"123456"}, "1234"},
  };
  for (const Case& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // Clears the text of the case before, under the new type and limit.
    field->SetText("");
    Tap({540, 600});
    for (const auto& t : c.typed) Type(t);
    EXPECT_EQ(field->text(), c.expected) << c.typed.front();
    // Ends the edit so that the next case's tap focuses the field afresh.
    Press(Key::Return);
  }
  // SetText goes through the same filter and sends nothing.
  changes.clear();
  field->contentType = InputContentType::DecimalNumber;
  field->characterLimit = 0;
  // The x and the second point are dropped, which leaves 3.14.
  field->SetText("x3.1.4");
  EXPECT_EQ(field->text(), "3.14");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, TheCaretFollowsTheInsertionPoint) {
  Tap({540, 600});
  // Lays the UI out first, so that the caret position read next is a real one.
  UISystem::Get().Layout();
  const float empty = field->caret->anchoredPosition().x;
  Type("8888");
  const float four = field->caret->anchoredPosition().x;
  Press(Key::Left);
  const float three = field->caret->anchoredPosition().x;
  // Only a lower bound for four digits, so the test does not depend on the exact glyph widths.
  EXPECT_GT(four, empty + 40);
  EXPECT_LT(three, four);
  EXPECT_GT(three, empty);
}

}  // namespace
}  // namespace uitest
