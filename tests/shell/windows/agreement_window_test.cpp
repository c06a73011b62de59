#include "shell/windows/agreement_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "shell/startup/startup_forms.h"
#include "shell/startup/window_setup.h"
#include "testkit/client_files_writer.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace shell {
namespace {

using Lines = std::vector<std::string>;

std::vector<uint8_t> DatFile(const Lines& lines) { return testkit::AgreementDat(lines); }

class AgreeWindowTest : public testkit::WidgetFixture {
 protected:
  // The skins and buttons the window is made of, so clicks find them.
  AgreeWindowTest() {
    const struct {
      const char* name;
      int32_t w, h;
    } pictures[] = {{"form_module", 200, 180}, {"panel10", 50, 50},       {"rail_H4", 13, 152},
                    {"bar_H4", 13, 20},        {"Btn_Close_s_1", 17, 51}, {"btn_module_1", 70, 75}};
    for (const auto& p : pictures) h.AddSolid(p.name, p.w, p.h, 0x1234);
  }
  // Owned by the harness's manager once registered.
  Twv_Agree* Make() {
    auto* window = new Twv_Agree(roots_.Files());
    h.UI.Register(window);
    return window;
  }
  void ClickOn(const widgets::TQo_GrBasic& w) {
    const TRect r = w.GetScreenRect();
    h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  testkit::TempRoots roots_;
};

TEST_F(AgreeWindowTest, ElementsStandWhereTheWindowPutsThem) {
  Twv_Agree* window = Make();
  EXPECT_FALSE(window->Visible);  // created hidden
  struct Case {
    const char* name;
    const widgets::TQo_GrBasic* widget;
    int32_t x, y, w, h;
  };
  const Case cases[] = {
      {"window", window, 0, 0, 450, 300},
      // 8 pixels for each of the title's 8 bytes, centred on the window.
      {"title", window->Title, 193, 5, 64, 20},
      {"body", window->Body, 25, 40, 400, 200},
      {"scroll bar", window->ScrollBar, 425, 35, 9, 205},
      {"close box", window->CloseBox, 425, 5, 17, 17},
      {"panel", window->Panel, 20, 35, 400, 205},
      {"close button", window->CloseButton, 195, 265, 60, 25},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.name;
    EXPECT_EQ(c.widget->X, c.x) << c.name;
    EXPECT_EQ(c.widget->Y, c.y) << c.name;
    EXPECT_EQ(c.widget->W, c.w) << c.name;
    EXPECT_EQ(c.widget->H, c.h) << c.name;
  }
  EXPECT_EQ(window->Title->Lines, Lines{base::Big5Text("使用合約")});
  EXPECT_TRUE(window->Title->ReadOnly && window->Body->ReadOnly);
  EXPECT_EQ(window->Title->Color, 0xFF0000u);
  EXPECT_EQ(window->Body->Color, 0x00FFFFu);
  EXPECT_EQ(window->Body->ScrollBar, window->ScrollBar);
  EXPECT_EQ(window->CloseButton->Caption, base::Big5Text("關閉"));
  EXPECT_EQ(window->CloseButton->Color, 0xFFFFFFu);
  // The panel frames the body, so it is drawn beneath it.
  const auto& children = window->Children;
  const auto at = [&](const widgets::TQo_GrBasic* w) { return std::find(children.begin(), children.end(), w); };
  EXPECT_LT(at(window->Panel), at(window->Body));
}

TEST_F(AgreeWindowTest, TheBodyTakesTheNonEmptyLinesOfTheFile) {
  struct Case {
    const char* name;
    std::vector<uint8_t> dat;  // none when empty
    std::string txt;           // none when empty
    std::string body;          // the memo's paragraphs
  };
  std::vector<uint8_t> cut = DatFile({"one", "two"});
  cut.pop_back();
  const Case cases[] = {
      {"dat first", DatFile({"first", "", "second"}), "from txt\r\n", "first\rsecond\r"},
      {"cut dat leaves the body empty", cut, "from txt\r\n", ""},
      {"txt alone", {}, "alpha\r\n\r\nbeta\n", "alpha\rbeta\r"},
      {"no file", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::TempRoots roots;
    if (!c.dat.empty()) roots.Write("txt\\Agree1.dat", c.dat);
    if (!c.txt.empty()) roots.Write("txt\\Agree1.txt", c.txt);
    Twv_Agree window(roots.Files());
    EXPECT_EQ(window.Body->Text, c.body);
  }
}

// A long line is wrapped to the body's width and never splits a character.
TEST_F(AgreeWindowTest, LongLinesWrapOnWholeCharacters) {
  const std::string word = base::Big5Text("合約");  // two double-byte characters
  std::string line = "a";
  for (int i = 0; i < 30; ++i) line += word;  // 121 bytes
  std::string file = line + "\n";
  for (int i = 0; i < 12; ++i) file += "x\n";  // more rows than the body shows
  roots_.Write("txt\\Agree1.txt", file);
  Twv_Agree* window = Make();
  const Lines& all = window->Body->Lines;
  ASSERT_EQ(all.size(), 15u);
  const Lines rows(all.begin(), all.begin() + 3);
  std::string joined;
  for (const std::string& row : rows) {
    EXPECT_LE(row.size(), 49u) << row;
    joined += row;
  }
  EXPECT_EQ(joined, line);
  EXPECT_EQ(rows[0].size(), 49u);  // "a" and 24 characters
  EXPECT_EQ(rows[1].size(), 48u);  // 49 would cut a character
  // The scroll bar follows the rows, not the lines of the file.
  EXPECT_EQ(window->ScrollBar->Total, 15);
  // The wheel scrolls the memo, and the bar with it.
  window->Show();
  h.Device.SetFocus(window->Body);
  h.Wheel(false);
  h.Frame();
  EXPECT_EQ(window->Body->TopLine, 1);
  EXPECT_EQ(window->ScrollBar->Position, 1);
}

TEST_F(AgreeWindowTest, TheCloseBoxAndTheButtonHideTheWindow) {
  Twv_Agree* window = Make();
  for (const widgets::TQo_GrBasic* closer : {static_cast<widgets::TQo_GrBasic*>(window->CloseBox),
                                             static_cast<widgets::TQo_GrBasic*>(window->CloseButton)}) {
    window->Show();
    h.Frame();
    ASSERT_TRUE(window->Visible);
    ClickOn(*closer);
    EXPECT_FALSE(window->Visible);
  }
}

// The set-up's entry makes the program's window; freeing it forgets it.
TEST_F(AgreeWindowTest, TheSetUpEntryMakesTheProgramsWindow) {
  const TWindowEntry& entry = kWindowList[219];
  ASSERT_EQ(entry.ClassName, "Twv_Agree");
  widgets::TQo_GrBasic* made = entry.Make(entry, TMakerContext{roots_.Files(), nullptr});
  ASSERT_NE(AgreeWindow(), nullptr);
  EXPECT_EQ(static_cast<widgets::TQo_GrBasic*>(AgreeWindow()), made);
  h.UI.Register(made);
  h.UI.FreeAll();
  EXPECT_EQ(AgreeWindow(), nullptr);
}

}  // namespace
}  // namespace shell
