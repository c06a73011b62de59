#include "widgets/text/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/devices/clipboard.h"
#include "platform/devices/input.h"
#include "platform/system/locale.h"
#include "testkit/widget_harness.h"
#include "widgets/widget_state.h"
#include "widgets/windows/form.h"

namespace widgets {
namespace {

using testkit::Rgb565;

constexpr uint16_t kSkinColour = Rgb565(3, 6, 3);
constexpr uint16_t kCaretColour = Rgb565(31, 0, 0);

const std::string kZhong = "\xA4\xA4";  // the Big5 bytes of 中

class EditorTest : public testkit::WidgetFixture {
 protected:
  void SetUp() override {
    platform::SetClipboard(&clipboard);
    platform::SetSystemLanguageOverride(platform::kLangChineseTraditional);
    h.AddSolid("EditSkin", 40, 30, kSkinColour);
    h.AddSolid("inputCursor", 7, 20, kCaretColour);
    window = new TQo_FixedForm();
    window->SetPicture("", 0, 0, 200, 150, 0, 0, 0, 0, 0);
    window->Draggable = 0;
    h.UI.Register(window);
    window->Show();
  }
  void TearDown() override {
    platform::SetClipboard(nullptr);
    platform::SetSystemLanguageOverride(std::nullopt);
    SetFrameTime(0);
    WidgetFixture::TearDown();
  }

  // A field at (10, 20): 46 wide leaves 5 columns (46 - 4 - 2 = 40 = 5 x 8),
  // 19 high puts the text line at 22.
  TQo_Editor* AddEditor(uint8_t Alignment = 0, int32_t W = 46) {
    auto* e = new TQo_Editor(window);
    e->Alignment = Alignment;
    e->SetPicture("EditSkin", 10, 20, W, 19, 1, 0, 0, 40, 30);
    return e;
  }

  void Type(const std::string& Bytes) {
    for (char c : Bytes) h.Char(static_cast<uint8_t>(c));
  }
  void Key(uint16_t Key, uint8_t Shift = 0) { h.KeyDown(Key, Shift); }

  // The text the last frame drew for the editor (the caption excluded).
  media::TTextOutCall DrawnText(int32_t Y = 22) {
    h.Texts.clear();
    h.Frame();
    for (const media::TTextOutCall& t : h.Texts)
      if (t.Y == Y) return t;
    return {};
  }

  platform::MemoryClipboard clipboard;
  TQo_FixedForm* window = nullptr;
};

TEST_F(EditorTest, CaretStepsOverWholeDoubleByteCharacters) {
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  Type("A" + kZhong + "B");
  EXPECT_EQ(e->Text, "A" + kZhong + "B");
  std::vector<int32_t> carets;
  Key(platform::VK_HOME);
  for (int i = 0; i < 3; ++i) {
    Key(platform::VK_RIGHT);
    carets.push_back(e->Caret);
  }
  for (int i = 0; i < 3; ++i) {
    Key(platform::VK_LEFT);
    carets.push_back(e->Caret);
  }
  EXPECT_EQ(carets, (std::vector<int32_t>{1, 3, 4, 3, 1, 0}));

  // Delete and Backspace take both bytes of the character.
  Key(platform::VK_RIGHT);
  Key(platform::VK_DELETE);
  EXPECT_EQ(e->Text, "AB");
  e->SetText("A" + kZhong + "B");
  Key(platform::VK_LEFT);
  Key(platform::VK_BACK);
  EXPECT_EQ(e->Text, "AB");
  EXPECT_EQ(e->Caret, 1);
}

TEST_F(EditorTest, ALeadByteWaitsForItsTrailAndBothCountAgainstTheLimit) {
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  int changes = 0;
  e->OnChange = [&] { ++changes; };
  e->SetMaxLength(3);
  Type("ab");
  Type(kZhong.substr(0, 1));
  EXPECT_EQ(e->Text, "ab");
  EXPECT_EQ(e->LeadPending, 1);
  EXPECT_EQ(DrawnText().Text, "ab");
  Type(kZhong.substr(1));  // 4 bytes would pass the limit by one: refused whole
  EXPECT_EQ(e->Text, "ab");
  EXPECT_EQ(changes, 2);
  Key(platform::VK_BACK);
  Type(kZhong);
  EXPECT_EQ(e->Text, "a" + kZhong);
  EXPECT_EQ(DrawnText().Text, "a" + kZhong);

  e->SetMaxLength(-1);  // only stored: the limit stays on
  EXPECT_EQ(e->MaxLengthOn, 1);
  e->SetMaxLength(0);
  Type("xyz");
  EXPECT_EQ(e->Text, "a" + kZhong + "xyz");
}

TEST_F(EditorTest, FiltersAndNameRules) {
  struct Case {
    uint8_t Kind;
    std::string Name, Before, Typed, After;
  };
  const std::vector<Case> cases = {
      {1, "editor", "0", "5", "5"},   // the lone zero is replaced
      {1, "Amount", "0", "5", "05"},  // only in a field still named "editor"
      {1, "editor", "", "1a-2" + kZhong, "12"},
      {2, "editor", "", "aZ9-_ " + kZhong, "aZ9"},
      {3, "editor", "", "a-" + kZhong + "1 ", "a" + kZhong + "1"},
      {0, "IDField", "", "ab1-z", "AB1-Z"},
      {0, "CreateRoleName", "", "a b " + kZhong, "ab" + kZhong},
      {0, "editor", "",
       "a\x08\x09\x0D\x1B\x16"
       "b",
       "ab"},  // control characters and Ctrl+V's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name + " kind " + std::to_string(c.Kind) + " typed " + c.Typed);
    TQo_Editor* e = AddEditor();
    h.Device.SetFocus(e);
    e->Name = c.Name;
    e->SetInputKind(c.Kind);
    e->SetText(c.Before);
    Type(c.Typed);
    EXPECT_EQ(e->Text, c.After);
    EXPECT_EQ(e->TextLen, static_cast<int32_t>(c.After.size()));
    delete e;
  }
}

TEST_F(EditorTest, OverwriteReplacesTheCharacterAfterTheCaretWithinTheLimit) {
  struct Case {
    int32_t MaxLength;
    std::string Before, Typed, After;
    int32_t Caret;
  };
  const std::vector<Case> cases = {
      {5, "abcd", kZhong, kZhong + "bcd", 2},  // 5 bytes: accepted
      {4, "abcd", kZhong, "abcd", 0},          // would be 5: refused
      {4, kZhong + "cd", "x", "xcd", 1},       // a double-byte character is replaced whole
      {0, "ab", "xyz", "xyz", 3},              // past the end it inserts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.After);
    TQo_Editor* e = AddEditor();
    h.Device.SetFocus(e);
    e->SetMaxLength(c.MaxLength);
    e->SetText(c.Before);
    Key(platform::VK_HOME);
    Key(45);  // Insert: overwrite from now on
    EXPECT_EQ(e->InsertMode, 0);
    Type(c.Typed);
    EXPECT_EQ(e->Text, c.After);
    EXPECT_EQ(e->Caret, c.Caret);
    delete e;
  }
}

TEST_F(EditorTest, PasteGoesThroughEveryRule) {
  struct Case {
    uint8_t Kind;
    int32_t MaxLength;
    std::string ClipboardUtf8, After;
  };
  const std::vector<Case> cases = {
      // Carriage returns, tabs, line feeds and DEL are dropped; Chinese arrives as Big5.
      {0, 0, "a\r\n\tb\x7F中", "ab" + kZhong},
      {1, 3, "12a3456", "123"},  // filter, then the limit; the rest is skipped
      {0, 3, "中文", kZhong},    // the second character would pass 3 bytes
      {0, 0,
       "a\xF0\x9F\x98\x80"
       "b",
       "ab"},  // a character Big5 lacks is dropped
      {0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ClipboardUtf8);
    TQo_Editor* e = AddEditor();
    h.Device.SetFocus(e);
    e->AllowPaste = 1;
    e->SetInputKind(c.Kind);
    e->SetMaxLength(c.MaxLength);
    clipboard.SetUtf8(c.ClipboardUtf8);
    Key(86, platform::kCtrlDown);
    Type("\x16");  // the character message that follows Ctrl+V
    EXPECT_EQ(e->Text, c.After);
    EXPECT_EQ(clipboard.GetUtf8(), c.ClipboardUtf8);  // kept outside password fields
    delete e;
  }
}

// As the window delivers them: an input method's commit comes behind the
// process key, so a paste before it does not swallow it; Backspace's own
// character tells the change.
TEST_F(EditorTest, AnInputMethodsCommitAfterAPasteIsTypedAndBackspaceTellsItsChange) {
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  int changes = 0;
  e->OnChange = [&] { ++changes; };
  e->AllowPaste = 1;
  clipboard.SetUtf8("ab");
  Key(86, platform::kCtrlDown);
  EXPECT_EQ(e->Text, "ab");
  Key(platform::VK_PROCESSKEY);
  Type(kZhong);
  EXPECT_EQ(e->Text, "ab" + kZhong);
  changes = 0;
  Key(platform::VK_BACK);
  Type("\x08");
  EXPECT_EQ(e->Text, "ab");
  EXPECT_EQ(changes, 1);
}

TEST_F(EditorTest, PasteNeedsPermissionAndAPasswordFieldClearsTheClipboard) {
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  clipboard.SetUtf8("secret");
  Key(86, platform::kCtrlDown);
  Type(
      "\x16"
      "v");  // both swallowed: the flag lasts until the next key
  EXPECT_EQ(e->Text, "");
  Key(platform::VK_SHIFT);
  Type("v");
  EXPECT_EQ(e->Text, "v");

  Key(86);  // V without Ctrl is no paste
  e->AllowPaste = 1;
  e->Password = 1;
  Key(86, platform::kCtrlDown | platform::kShiftDown);
  EXPECT_EQ(e->Text, "v");
  Key(86, platform::kCtrlDown);
  EXPECT_EQ(e->Text, "vsecret");
  EXPECT_EQ(clipboard.GetUtf8(), "");
}

TEST_F(EditorTest, TheWindowScrollsWithTheCaret) {
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  ASSERT_EQ(e->VisibleChars, 5);
  ASSERT_EQ(e->TextX, 14);
  ASSERT_EQ(e->TextY, 22);
  Type("abcde");
  EXPECT_EQ(DrawnText().Text, "abcde");
  EXPECT_EQ(e->CaretCol, 5);
  Type("f");  // the window jumps so that the caret stands at column 2
  EXPECT_EQ(e->CaretCol, 2);
  EXPECT_EQ(DrawnText().Text, "ef");
  Type("g");
  const media::TTextOutCall t = DrawnText();
  EXPECT_EQ(t.Text, "efg");
  EXPECT_EQ(t.X, 14);
  EXPECT_EQ(t.WrapWidth, 46);
  EXPECT_EQ(t.LineHeight, 15);
  Key(platform::VK_HOME);
  EXPECT_EQ(DrawnText().Text, "abcde");
  Key(platform::VK_END);
  EXPECT_EQ(e->CaretCol, 5);
  EXPECT_EQ(DrawnText().Text, "cdefg");
}

TEST_F(EditorTest, TheWindowNeverEndsOrStartsInsideACharacter) {
  TQo_Editor* left = AddEditor();
  left->SetText("abcd" + kZhong + "e");  // the fifth column is a lead byte
  left->Caret = 0;
  left->CaretCol = 0;
  EXPECT_EQ(DrawnText().Text, "abcd");
  delete left;
  TQo_Editor* right = AddEditor(2);
  right->SetText("a" + kZhong + "bcde");  // five columns back from the end start on a trail byte
  const media::TTextOutCall t = DrawnText();
  EXPECT_EQ(t.Text, "bcde");
  EXPECT_EQ(t.X, 54 - 4 * 8);
}

TEST_F(EditorTest, ScrollingHelpers) {
  // "abc中de": bytes 4 and 5 are one character.
  const std::string text = "abc" + kZhong + "de";
  enum Helper { Back, Forward, End, Home };
  struct Case {
    uint8_t Alignment;
    int32_t Visible, Caret;
    Helper Which;
    int32_t Expected;
  };
  const std::vector<Case> cases = {
      {0, 5, 3, Back, 3},                            // near the start: the caret's own column
      {0, 5, 5, Back, 2},                            // a double-byte character stays visible before it
      {0, 5, 7, Back, 1},    {0, 9, 7, Forward, 6},  // the scan lands on T - V + 6
      {0, 8, 7, Forward, 4},                         // it steps over it
      {0, 4, 7, Forward, 1},                         // T - V + 6 lies past the text: each byte there counts one
      {2, 6, 3, Back, 4},                            // byte C + V - 5 is a lead byte
      {2, 6, 2, Back, 5},    {2, 6, 3, Forward, 2},  // C >= T - 4: the window ends at the text's end
      {2, 6, 2, Forward, 2},                         // byte C + 4 ends a character
      {2, 6, 0, Forward, 1},                         // it does not
      {0, 4, 0, End, 4},     {0, 3, 0, End, 2},     {0, 4, 0, Home, 1}, {0, 5, 0, Home, 0}, {0, 3, 0, Home, 0},
  };
  TQo_Editor* e = AddEditor();
  e->SetText(text);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alignment " << int(c.Alignment) << " V " << c.Visible << " C " << c.Caret
                                    << " helper " << c.Which);
    e->Alignment = c.Alignment;
    e->VisibleChars = c.Visible;
    e->Caret = c.Caret;
    const int32_t got = c.Which == Back      ? e->ScrollBackColumn()
                        : c.Which == Forward ? e->ScrollForwardColumn()
                        : c.Which == End     ? e->EndColumn()
                                             : e->HomeColumn();
    EXPECT_EQ(got, c.Expected);
  }
}

TEST_F(EditorTest, ByteTestsAndADanglingLeadByte) {
  TQo_Editor* e = AddEditor();
  e->SetText("a" + kZhong + "\xA4");  // ends in a lead byte without its trail
  EXPECT_TRUE(e->IsCharStart(2));
  EXPECT_FALSE(e->IsCharStart(3));
  EXPECT_TRUE(e->IsCharStart(4));
  EXPECT_FALSE(e->IsCharEnd(2));
  EXPECT_TRUE(e->IsCharEnd(3));
  EXPECT_FALSE(e->IsCharEnd(4));
  EXPECT_EQ(e->PrevCharSize(3), 2);
  EXPECT_EQ(e->NextCharSize(1), 2);
  EXPECT_EQ(e->NextCharSize(3), 1);  // never two bytes past the end
  h.Device.SetFocus(e);
  Key(platform::VK_HOME);
  for (int i = 0; i < 4; ++i) Key(platform::VK_RIGHT);
  EXPECT_EQ(e->Caret, 4);
  Key(platform::VK_LEFT);
  Key(platform::VK_DELETE);
  EXPECT_EQ(e->Text, "a" + kZhong);
  Key(platform::VK_DELETE);
  EXPECT_EQ(e->Text, "a" + kZhong);
}

TEST_F(EditorTest, RightAlignedFieldAndEsc) {
  TQo_Editor* e = AddEditor(2);
  e->Relayout();
  // Rest = 40 mod 8 + 2 = 2: the text area ends at 10 + 46 - 2.
  ASSERT_EQ(e->TextX, 54);
  EXPECT_EQ(e->CaretCol, 5);
  h.Device.SetFocus(e);
  Type("12");
  media::TTextOutCall t = DrawnText();
  EXPECT_EQ(t.Text, "12");
  EXPECT_EQ(t.X, 54 - 2 * 8);
  EXPECT_EQ(e->CaretX(), 54);
  Type("3456789");
  t = DrawnText();
  EXPECT_EQ(t.Text, "56789");
  EXPECT_EQ(t.X, 54 - 5 * 8);
  Key(platform::VK_HOME);
  EXPECT_EQ(DrawnText().Text, "12345");
  Key(platform::VK_ESCAPE);
  EXPECT_EQ(e->Text, "");
  EXPECT_EQ(e->Caret, 0);
  EXPECT_EQ(e->CaretCol, 5);
}

TEST_F(EditorTest, PasswordMaskIsWindowedLikeTheText) {
  for (uint8_t alignment : {0, 2}) {
    SCOPED_TRACE(int(alignment));
    TQo_Editor* e = AddEditor(alignment);
    e->Relayout();
    e->Password = 1;
    e->SetText("abcdefgh");
    const media::TTextOutCall t = DrawnText();
    EXPECT_EQ(t.Text, "*****");
    EXPECT_EQ(t.X, alignment == 0 ? 14 : 54 - 5 * 8);  // inside the field
    EXPECT_EQ(e->MaskText, "*****");
    delete e;
  }
}

TEST_F(EditorTest, CaptionAndTextColoursAndPlaces) {
  TQo_Editor* e = AddEditor(0, 70);
  e->Caption = "ID";
  e->Color = 0x123456;
  e->Color2 = 0x000011;
  e->Color3 = 0x654321;
  e->TextEffect = 2;
  e->Relayout();
  // Caption 2 x 8 + 4 = 20 wide; (70 - 20 - 2) / 8 = 6 columns.
  EXPECT_EQ(e->VisibleChars, 6);
  e->SetText("abc");
  h.Texts.clear();
  h.Frame();
  ASSERT_EQ(h.Texts.size(), 2u);
  const media::TTextOutCall& caption = h.Texts[0];
  EXPECT_EQ(caption.Text, "ID");
  EXPECT_EQ(caption.X, 12);
  EXPECT_EQ(caption.Y, 22);
  EXPECT_EQ(caption.TextColor, 0x654321u);
  EXPECT_EQ(caption.EffectColor, 0u);
  const media::TTextOutCall& text = h.Texts[1];
  EXPECT_EQ(text.X, 30);
  EXPECT_EQ(text.TextColor, 0x123456u);
  EXPECT_EQ(text.EffectColor, 0x11u);
  EXPECT_EQ(text.Effect, 2);
}

TEST_F(EditorTest, ChatEditorTreatsEmoticonCodesAsUnits) {
  TQo_Editor* chat = AddEditor(0, 70);
  chat->ChatEditor = 1;
  chat->Relayout();
  h.Device.SetFocus(chat);
  Type("a:)");
  EXPECT_EQ(DrawnText().Text, "a  ");  // the code is drawn as two blanks
  Key(platform::VK_BACK);
  EXPECT_EQ(chat->Text, "a");
  Type(":)b");
  Key(platform::VK_HOME);
  std::vector<int32_t> carets;
  for (int i = 0; i < 3; ++i) {
    Key(platform::VK_RIGHT);
    carets.push_back(chat->Caret);
  }
  Key(platform::VK_LEFT);
  carets.push_back(chat->Caret);
  EXPECT_EQ(carets, (std::vector<int32_t>{1, 3, 4, 3}));

  // "XD" whose X is the trail byte of a double-byte character is no code.
  chat->SetText(std::string("\xA4X") + "D");
  EXPECT_EQ(DrawnText().Text, std::string("\xA4X") + "D");
  Key(platform::VK_BACK);
  EXPECT_EQ(chat->Text, "\xA4X");

  TQo_Editor* plain = AddEditor(0, 70);
  plain->SetText("a:)");
  h.Device.SetFocus(plain);
  Key(platform::VK_BACK);
  EXPECT_EQ(plain->Text, "a:");
}

TEST_F(EditorTest, KeyEventsAndChange) {
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  std::vector<std::string> calls;
  e->OnEnter = [&] { calls.push_back("enter"); };
  e->OnTab = [&] { calls.push_back("tab"); };
  e->OnPageUp = [&] { calls.push_back("up"); };
  e->OnPageDown = [&] { calls.push_back("down"); };
  e->OnChange = [&] { calls.push_back("change"); };
  Key(platform::VK_RETURN);
  Key(platform::VK_PRIOR);
  Key(platform::VK_NEXT);
  Key(platform::VK_TAB);  // Tab acts on release only
  h.KeyUp(platform::VK_TAB);
  Type("a\x08");  // the Backspace character reports the deletion KeyDown made
  e->SetInputKind(1);
  Type("x");
  window->Hide();
  h.KeyUp(platform::VK_TAB);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "up", "down", "tab", "change", "change"}));
}

TEST_F(EditorTest, TEditorIgnoresTheRightButton) {
  int rightClicks = 0;
  TQo_Editor* plain = AddEditor();
  auto* quiet = new TEditor(window);
  quiet->SetPicture("EditSkin", 10, 60, 46, 19, 1, 0, 0, 40, 30);
  plain->OnRightClick = [&] { ++rightClicks; };
  quiet->OnRightClick = [&] { ++rightClicks; };
  h.ClickAt(20, 65, platform::MouseButton::Right);
  EXPECT_EQ(rightClicks, 0);
  h.ClickAt(20, 25, platform::MouseButton::Right);
  EXPECT_EQ(rightClicks, 1);
}

TEST_F(EditorTest, ReadOnlyIgnoresInputAndNeverShowsTheCaret) {
  TQo_Editor* e = AddEditor();
  e->SetText("abcdefgh");
  EXPECT_EQ(e->Caret, 8);
  e->ReadOnly = 1;
  e->Caret = 0;
  e->CaretCol = 0;
  e->SetText("0123456789");
  EXPECT_EQ(e->Caret, 0);  // the End key is ignored too
  h.Device.SetFocus(e);
  Type("x");
  Key(platform::VK_BACK);
  EXPECT_EQ(e->Text, "0123456789");
  SetFrameTime(1000);
  EXPECT_EQ(DrawnText().Text, "01234");
  EXPECT_EQ(e->Focused, 0);
  e->Focused = 1;  // even when it had the focus before it became read-only
  h.Frame();
  EXPECT_EQ(h.Main.At(14 - 1, 22), kSkinColour);
}

TEST_F(EditorTest, CaretBlinksEvery300MillisecondsAndAClickShowsIt) {
  TQo_Editor* e = AddEditor();
  SetFrameTime(1000);
  h.ClickAt(20, 25);
  ASSERT_EQ(h.Device.FFocusedObject, e);
  Type("ab");
  // The caret of column 2: X = 14 + 2 x 8 - 1, rows 22 .. 22 + 15 - 1.
  auto caretShown = [&] { return h.Main.At(29, 22) == kCaretColour; };
  const std::vector<std::pair<uint32_t, bool>> frames = {
      {1000, true}, {1300, true}, {1301, false}, {1500, false}, {1602, true}};
  for (const auto& [time, shown] : frames) {
    SetFrameTime(time);
    h.Frame();
    EXPECT_EQ(caretShown(), shown) << time;
  }
  EXPECT_EQ(h.Main.At(29, 36), kCaretColour);  // clipped to 15 rows
  EXPECT_EQ(h.Main.At(29, 37), kSkinColour);
  EXPECT_EQ(h.Main.At(36, 22), kSkinColour);  // and 7 columns
  SetFrameTime(1903);
  h.Frame();
  EXPECT_FALSE(caretShown());
  SetFrameTime(1950);
  h.Press(20, 25);
  h.Frame();
  EXPECT_TRUE(caretShown());
}

// A window's field without a skin of its own takes a press anywhere on its
// rectangle and so the keyboard; a read-only one is a label and leaves the
// press to the window, as does a skinned field's transparent pixel, unless
// the window answers a click on it.
TEST_F(EditorTest, APressOnAFieldGivesItTheKeyboardUnlessItIsALabel) {
  h.AddSolid("HoledSkin", 40, 30, 0);  // all colour key
  struct Case {
    const char* name;
    const char* skin;
    bool readOnly;
    bool clicked;  // the window answers a click on the field
    bool takesThePress;
  };
  const Case cases[] = {
      {"a plain field", nullptr, false, false, true},
      {"a label", nullptr, true, false, false},
      {"a label that answers a click", nullptr, true, true, true},
      {"a skinned field", "EditSkin", false, false, true},
      {"a transparent skin", "HoledSkin", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* e = new TQo_Editor(window);
    if (c.skin) {
      e->SetPicture(c.skin, 10, 60, 80, 20, 1, 0, 0, 40, 30);
    } else {
      e->SetPos(10, 60);
      e->SetSize(80, 20);
      e->Relayout();
    }
    e->ReadOnly = c.readOnly;
    int clicks = 0;
    if (c.clicked) e->OnClickTag = [&clicks](int32_t) { ++clicks; };
    h.ClickAt(85, 75);
    EXPECT_EQ(h.Device.FFocusedObject == e, c.takesThePress);
    EXPECT_EQ(h.Device.FFocusedObject == window, !c.takesThePress);
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    Type("7");
    EXPECT_EQ(e->Text, c.takesThePress && !c.readOnly ? "7" : "");
    delete e;
  }
}

TEST_F(EditorTest, SimplifiedLocaleTypesAndPastesGb2312) {
  platform::SetSystemLanguageOverride(platform::kLangChineseSimplified);
  TQo_Editor* e = AddEditor();
  h.Device.SetFocus(e);
  Type("a\xD6\xD0");  // 中 in GB2312
  EXPECT_EQ(e->Text, "a" + kZhong);
  e->AllowPaste = 1;
  clipboard.SetUtf8("中");
  Key(86, platform::kCtrlDown);
  EXPECT_EQ(e->Text, "a" + kZhong + kZhong);
}

}  // namespace
}  // namespace widgets
