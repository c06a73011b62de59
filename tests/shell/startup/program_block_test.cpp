/*
 * Checks program start-up at two levels. The value tests feed parameters and Sinfo lines through
 * case tables to the functions that turn them into modes. The sequence tests call RunProgramBlock
 * with a scripted host that answers the modal forms and with a hook in place of the message loop,
 * which only records what it sees. The hooks write into fixture members, so a test reads the
 * outcome from the returned TProgramEnd, those members and the host's Shown list.
 */
#include "shell/startup/program_block.h"
#include "app/install_seams.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "main_form_fixture.h"
#include "shell/startup/startup_forms.h"
#include "shell/web/web_page_form.h"

namespace shelltest {
namespace {

using shell::TParams;
using shell::TSinfo;

// Takes lines that are already split, so the mode tables do not depend on ParseSinfo. The optional
// return type lets a case stand beside std::nullopt, which means no Sinfo at all.
std::optional<TSinfo> Sinfo(std::vector<std::string> lines) { return TSinfo{std::move(lines)}; }

TEST(ProgramBlockValues, IntegersAreWholeDecimalNumbers) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  // A single sign is accepted but needs a digit after it, and a blank or letter refuses the whole
  // text instead of ending the number early. 2147483648 is one above the largest signed 32-bit
  // value, so it is refused even though the table compares 64-bit values.
  const Case cases[] = {{"2", 2},
                        {"+1", 1},
                        {"-7", -7},
                        {"0", 0},
                        {"", std::nullopt},
                        {"1a", std::nullopt},
                        {" 1", std::nullopt},
                        {"+", std::nullopt},
                        {"++1", std::nullopt},
                        {"2147483648", std::nullopt},
                        {"x", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(shell::ParseInteger(c.text), c.value) << c.text;
}

TEST(ProgramBlockValues, SinfoLinesEndAtAnyLineBreak) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // "\r\n" counts as one break, so the first text gives two lines and not four. A break at the
  // very end opens no further line, while an empty line in the middle is kept, because the
  // position of a line decides its meaning.
  const Case cases[] = {
      {"WindowScreen\r\nSimplified\r\n", {"WindowScreen", "Simplified"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nc", {"a", "", "c"}},
      {"", {}},
      {"WindowScreen \n", {"WindowScreen "}},  // no trimming
  };
  for (const Case& c : cases) EXPECT_EQ(shell::ParseSinfo(c.text).Lines, c.lines) << c.text;
  // Asking past the last line gives an empty string, so a short Sinfo needs no length check by its
  // reader.
  EXPECT_EQ(shell::ParseSinfo("only").Line(2), "");
}

TEST(ProgramBlockValues, MainFormModesFollowTheParametersThenSinfo) {
  struct Case {
    TParams params;
    std::optional<TSinfo> sinfo;
    shell::TMainFormModes modes;
  };
  // The expected values are display, language and memory mode. With three parameters "2", "1",
  // "2", language "1" becomes mode 0, giving {2, 0, 2}. Text that is no number is not treated like
  // a number out of range: display "a" gives 2 but "7" gives 1. Sinfo words are compared with
  // their case, so "windowscreen" leaves the default.
  const Case cases[] = {
      {{"2", "1", "2"}, std::nullopt, {2, 0, 2}},
      {{"1", "0", "0"}, std::nullopt, {1, 1, 0}},
      {{"a", "b", "c"}, std::nullopt, {2, 1, 1}},
      {{"7", "1", "1"}, std::nullopt, {1, 0, 1}},
      {{"2", "2", "9"}, Sinfo({"FullScreen"}), {2, 1, 2}},  // three parameters win
      {{"2", "1"}, Sinfo({"WindowScreen"}), {2, 1, 0}},     // two: the file decides
      {{"2", "1", "2", "0"}, std::nullopt, {1, 1, 0}},      // four: the defaults
      {{}, Sinfo({"windowscreen", "simplified"}), {1, 1, 0}},
      {{}, Sinfo({"WindowScreen", "Simplified", "ShortMemory"}), {2, 0, 2}},
      {{}, Sinfo({"", "", "HalfMemory"}), {1, 1, 1}},
      {{}, Sinfo({"", "", "FullMemory"}), {1, 1, 0}},
      {{}, Sinfo({"", "", "Other"}), {1, 1, 0}},
      {{}, std::nullopt, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    const shell::TMainFormModes got = shell::MainFormModes(c.params, c.sinfo);
    EXPECT_EQ(got, c.modes) << testing::PrintToString(c.params) << " gave " << int{got.DisplayMode} << ","
                            << got.LanguageMode << "," << int{got.MemoryMode};
  }
}

TEST(ProgramBlockValues, TheAgreementChecksItsRangeAndPicksItsFile) {
  struct Case {
    TParams params;
    std::optional<TSinfo> sinfo;
    int32_t display, language;
    const char* base;
  };
  // One bad parameter resets both values: in "1", "256" the display is valid, yet the result is 1
  // and 2 with no file. The same 1 and 2 reached without parameters do pick txt\Agree, so the file
  // base cannot be derived from the values alone.
  const Case cases[] = {
      {{"1", "1", "0"}, std::nullopt, 1, 1, "txt\\Agrees"},
      {{"2", "2", "0"}, std::nullopt, 2, 2, "txt\\Agree"},
      {{"2", "3", "0"}, std::nullopt, 2, 3, ""},
      {{"x", "1", "0"}, std::nullopt, 1, 2, ""},
      {{"1", "256", "0"}, std::nullopt, 1, 2, ""},
      {{"-1", "1", "0"}, std::nullopt, 1, 2, ""},
      {{}, Sinfo({"WindowScreen", "Simplified"}), 2, 1, "txt\\Agrees"},
      {{}, Sinfo({"Other"}), 1, 2, "txt\\Agree"},
      {{}, std::nullopt, 1, 2, "txt\\Agree"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.params));
    const shell::TAgreementValues got = shell::AgreementValues(c.params, c.sinfo);
    EXPECT_EQ(got.Display, c.display);
    EXPECT_EQ(got.Language, c.language);
    EXPECT_EQ(got.FileBase, c.base);
  }
}

TEST(ProgramBlockValues, TheAnnouncementTakesAnyNumbers) {
  struct Case {
    TParams params;
    std::optional<TSinfo> sinfo;
    int32_t display, language;
  };
  // Language 300 passes unchanged here, whereas the agreement turns down 256. Only text that is no
  // number falls back, as "x" does to language 2.
  const Case cases[] = {
      {{"1", "1", "0"}, std::nullopt, 1, 1},
      {{"2", "2", "0"}, std::nullopt, 2, 2},
      {{"5", "300", "0"}, std::nullopt, 5, 300},
      {{"1", "x", "0"}, std::nullopt, 1, 2},
      {{}, Sinfo({"WindowScreen", "Simplified"}), 2, 1},
      {{}, std::nullopt, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.params));
    const shell::TAnnouncementValues got = shell::AnnouncementValues(c.params, c.sinfo);
    EXPECT_EQ(got.Display, c.display);
    EXPECT_EQ(got.Language, c.language);
  }
}

// ---- the sequence

class ProgramBlockTest : public MainFormTest {
 protected:
  // The host is a member so that its Shown list can still be read after the run. The form is
  // reachable only inside the hooks, so whatever a test wants to know about it has to be copied
  // out there.
  shell::TProgramEnd Run(std::deque<shell::TFormAction> script) {
    host_ = std::make_unique<shell::TScriptedHost>(std::move(script));
    shell::TProgramEnvironment env{roots_.Files(), loop_, *host_, {}, std::nullopt, {}, {}};
    env.BeforeCreate = [this](shell::TForm1& form) {
      form.AdoptSeams(app::InstallSeams(form));
      formMade_ = true;
      form.SetServices(&services_);
      // Replaced after the seams are adopted, so the throwing LoadMenu is the one in place when
      // the hook returns.
      if (breakWindows_) form.LoadMenu = [](shell::TForm1&) { throw std::runtime_error("no windows"); };
    };
    env.RunMessageLoop = [this](shell::TForm1& form) {
      loopRan_ = true;
      loadedWhenRun_ = form.WindowsLoaded;
      webPageFormInLoop_ = shell::WebPageForm() != nullptr;
    };
    return shell::RunProgramBlock(env);
  }

  std::unique_ptr<shell::TScriptedHost> host_;
  bool formMade_ = false, loopRan_ = false, breakWindows_ = false, webPageFormInLoop_ = false;
  uint8_t loadedWhenRun_ = 0;
};

TEST_F(ProgramBlockTest, RefusingTheAgreementEndsTheProgramBeforeAnythingElse) {
  WriteFightTables();
  for (shell::TFormAction refusal : {shell::TFormAction::Refuse, shell::TFormAction::CloseBox}) {
    // Both refusals run on one fixture, so the flags must be cleared or the second pass could see
    // those of the first.
    formMade_ = loopRan_ = false;
    EXPECT_EQ(Run({refusal}), shell::TProgramEnd::AgreementRefused);
    EXPECT_EQ(host_->Shown, std::vector<std::string>{base::Big5Text("遊戲使用合約書")});
    EXPECT_FALSE(formMade_);
    EXPECT_FALSE(loopRan_);
  }
}

TEST_F(ProgramBlockTest, AcceptingRunsTheAnnouncementTheMainFormAndTheLoop) {
  WriteFightTables();
  // The announcement cannot be refused: every way of closing it accepts.
  EXPECT_EQ(Run({shell::TFormAction::Accept, shell::TFormAction::CloseBox}), shell::TProgramEnd::Finished);
  // An assertion, because the next lines index the first two entries.
  ASSERT_GE(host_->Shown.size(), 2u);  // then the message boxes of the missing tables
  EXPECT_EQ(host_->Shown[0], base::Big5Text("遊戲使用合約書"));
  EXPECT_EQ(host_->Shown[1], base::Big5Text("公告"));
  EXPECT_TRUE(formMade_);
  EXPECT_TRUE(loopRan_);
  EXPECT_EQ(loadedWhenRun_, 1);
  // The web-page form is there for the loop and gone with it.
  EXPECT_TRUE(webPageFormInLoop_);
  EXPECT_EQ(shell::WebPageForm(), nullptr);
}

TEST_F(ProgramBlockTest, AFailedCreationShowsItsMarkAndEndsWithoutALoop) {
  WriteFightTables();
  breakWindows_ = true;
  // The script is empty, yet the run gets past the agreement: a scripted host without answers left
  // accepts.
  EXPECT_EQ(Run({}), shell::TProgramEnd::CreationFailed);
  ASSERT_FALSE(host_->Shown.empty());
  // The message box goes through the same host as the forms.
  EXPECT_EQ(host_->Shown.back(), base::Big5Text("Tevrun開啟失敗:e12"));
  EXPECT_FALSE(loopRan_);
}

}  // namespace
}  // namespace shelltest
