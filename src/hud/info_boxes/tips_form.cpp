/*
 * Shows a help window with a list of topics and, after a click, the explanation of the chosen one.
 * Two text files are parsed in the constructor: one gives each topic's title and the number of its
 * first explanation line, the other the explanation lines themselves. A topic ends just before the
 * next one's first line, so the order of both files matters. The list and the explanation share
 * one area and one button row, and ShowTopic and BackToTopics switch between them by visibility.
 */
#include "hud/info_boxes/tips_form.h"

#include <algorithm>

#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/memo.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace hud {

namespace {

// Points to the first window constructed until that one is destroyed; later instances don't
// register.
Txw_OnLineTip* theTips = nullptr;
constexpr const char* kTopicFile = "txt\\hotkeyt.txt";
constexpr const char* kExplanationFile = "txt\\hotkeye.txt";
constexpr int32_t kTipsFormW = 469, kTipsFormH = 300;
constexpr size_t kTextStart = 4;  // the fifth byte
// Counted from 0, so this is the fifth topic in the file.
constexpr int32_t kSkillTreeTopic = 4;

// Lines ended by CR LF, LF or CR; a final break ends the last line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // The pieces are views into the given text, which must outlive them. Empty lines are kept: "a",
  // CR LF, LF, "b" gives "a", "" and "b".
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Takes CR LF as one break. Counted as two it would add an empty line and shift the line
    // numbers the topics refer to.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string From5th(std::string_view line) {
  // Three digits and one unchecked byte come before the text: "012 Move" gives "Move". A line of
  // four bytes or fewer gives an empty string.
  return line.size() > kTextStart ? std::string(line.substr(kTextStart)) : std::string();
}

std::string FileText(const platform::FileSystem& files, const char* path) {
  const std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path);
  // A file that can't be read counts as empty, so the window still opens, with no topics or no
  // explanations.
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

widgets::TQo_FixedButton* TipsFormButton(Txw_OnLineTip* form, const char* picture, int32_t x, int32_t y, int32_t w,
                                         int32_t h, bool visible) {
  widgets::TQo_FixedButton* b = widgets::PictureButton(form, picture, x, y, w, h);
  b->Visible = visible ? 1 : 0;
  return b;
}

void Frame(Txw_OnLineTip* form, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* frame = new widgets::TQo_panel(form);
  frame->SetPos(x, y);
  frame->SetSize(w, h);
  frame->SetBorders(7, 7, 7, 7);
  frame->HoverHighlight = 0;
}

}  // namespace

TTips ReadTips(std::string_view topics, std::string_view explanations) {
  TTips tips;
  for (std::string_view line : SplitLines(topics)) {
    if (line.empty()) continue;
    // The length is tested first, so that begin() + 3 stays inside the line.
    if (line.size() < 3 || !std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; })) {
      platform::LogWarning("tips: a topic line without its three digits skipped");
      continue;
    }
    // "017" gives 17; three digits reach 999 at most, which fits 16 bits.
    tips.FirstLines.push_back(static_cast<uint16_t>((line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0')));
    // Added together with the number above, so a list row, a title and a first line share one
    // index. A skipped line adds neither.
    tips.Titles.push_back(From5th(line));
  }
  // Empty lines stay here, unlike in the topics, because topics address these lines by their
  // position.
  for (std::string_view line : SplitLines(explanations)) tips.Lines.push_back(From5th(line));
  return tips;
}

TTips LoadTips(const platform::FileSystem& files) {
  return ReadTips(FileText(files, kTopicFile), FileText(files, kExplanationFile));
}

std::vector<std::string> TopicLines(const TTips& tips, int32_t index) {
  const auto topics = static_cast<int32_t>(tips.FirstLines.size());
  if (index < 0 || index >= topics) return {};
  const int64_t first = tips.FirstLines[static_cast<size_t>(index)];
  const int64_t last = index + 1 == topics ? static_cast<int64_t>(tips.Lines.size())
                                           : int64_t{tips.FirstLines[static_cast<size_t>(index) + 1]} - 1;
  std::vector<std::string> lines;
  // A first line of 0 starts at 1, and a range past the end stops at the last line. If the next
  // topic starts no later than this one, the result is empty.
  for (int64_t n = std::max<int64_t>(first, 1); n <= last && n <= static_cast<int64_t>(tips.Lines.size()); ++n)
    lines.push_back(tips.Lines[static_cast<size_t>(n - 1)]);
  return lines;
}

Txw_OnLineTip* TipsForm() { return theTips; }

Txw_OnLineTip::Txw_OnLineTip() {
  Name = "Txw_OnLineTip";
  widgets::SetUpForm(*this, {.Picture = "Form_onLineInfo_1", .W = kTipsFormW, .H = kTipsFormH}, {0, 0});
  if (platform::FileSystem* files = base::Service<seams::RoadShell>().Files()) Tips = LoadTips(*files);
  TopicList = new widgets::TQo_SelectText(this);
  TopicList->SetBounds(23, 68, 417, 170);
  TopicList->Color = 0xFFF5;
  // Added in file order, so the index a click reports can go straight to ShowTopic.
  for (const std::string& title : Tips.Titles) TopicList->AddLine(title);
  TopicList->OnClickItem = [this](int32_t index) { ShowTopic(index); };
  Explanation = new widgets::TQo_Memo(this);
  Explanation->SetBounds(30, 70, 425, 170);
  Explanation->Color = 0xFFFF;
  Explanation->ReadOnly = 1;
  Explanation->Visible = 0;
  TopicUp = TipsFormButton(this, "Btn_ArrowUp_BS", 72, 272, 75, 25, true);
  TopicUp->OnClick = [this] { TopicList->PageUp(); };
  TopicDown = TipsFormButton(this, "Btn_ArrowDn_BS", 157, 272, 75, 25, true);
  TopicDown->OnClick = [this] { TopicPageDown(); };
  // Same places as the topic arrows above; visibility decides which pair can be used, so the two
  // pairs must be switched together.
  ExplanationUp = TipsFormButton(this, "Btn_ArrowUp_BS", 72, 272, 75, 25, false);
  ExplanationUp->OnClick = [this] { ExplanationPage(false); };
  ExplanationDown = TipsFormButton(this, "Btn_ArrowDn_BS", 157, 272, 75, 25, false);
  ExplanationDown->OnClick = [this] { ExplanationPage(true); };
  BackButton = TipsFormButton(this, "Btn_Cancel_s", 241, 272, 67, 25, false);
  BackButton->OnClick = [this] { BackToTopics(); };
  widgets::TQo_FixedButton* close = TipsFormButton(this, "Btn_Close_2", 315, 272, 67, 25, true);
  widgets::TQo_FixedButton* cross = TipsFormButton(this, "Btn_Close_s_1", 443, 23, 17, 17, true);
  cross->CanBeDefault = 0;
  for (widgets::TQo_FixedButton* b : {close, cross}) {
    b->SoundOnRelease = 1;
    b->OnClick = [this] { Hide(); };
  }
  // Made last, so drawn first: under the list and the buttons.
  Frame(this, 20, 65, 435, 175);
  Frame(this, (kTipsFormW - 73) / 2, 240, 73, 20);
  if (!theTips) theTips = this;
}

Txw_OnLineTip::~Txw_OnLineTip() {
  if (theTips == this) theTips = nullptr;
}

void Txw_OnLineTip::Paint() {
  TQo_Form::Paint();
  // The back button's visibility tells whether an explanation is open; the icon belongs to that
  // view.
  if (!BackButton->Visible) return;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return;
  // Looked up at first need and tried again at later paints while it is still negative.
  if (info_ < 0) info_ = widgets::LoadedPicture("icon_info");
  const TPoint at = GetScreenPos();
  if (info_ >= 0) db->Draw(info_, at.X + 237, at.Y + 271, 1, 0);
}

void Txw_OnLineTip::ShowTopic(int32_t Index) {
  // Tested before anything is cleared, so a bad index leaves the current view as it was.
  if (Index < 0 || Index >= static_cast<int32_t>(Tips.FirstLines.size())) return;
  Explanation->Clear(false);
  for (const std::string& line : TopicLines(Tips, Index)) Explanation->AddLine(line);
  TopicList->Visible = TopicUp->Visible = TopicDown->Visible = 0;
  Explanation->Visible = BackButton->Visible = ExplanationUp->Visible = ExplanationDown->Visible = 1;
}

void Txw_OnLineTip::BackToTopics() {
  TopicList->Visible = TopicUp->Visible = TopicDown->Visible = 1;
  Explanation->Visible = BackButton->Visible = ExplanationUp->Visible = ExplanationDown->Visible = 0;
}

// A whole page on while the page's end is inside the list: the last page may
// be partly empty.
void Txw_OnLineTip::TopicPageDown() {
  // With 20 topics and 8 rows the top goes 0, 8, 16 and stays there, as 16 + 8 is past the end.
  if (TopicList->VisibleRows > 0 && TopicList->TopIndex + TopicList->VisibleRows < TopicList->Count())
    TopicList->SetTopIndex(TopicList->TopIndex + TopicList->VisibleRows);
}

// Down stops where the last page ends at the last line.
void Txw_OnLineTip::ExplanationPage(bool Down) {
  // At least one line, so that a page still moves when VisibleLines is 0.
  const int32_t page = std::max(Explanation->VisibleLines, 1);
  const int32_t last = std::max(Explanation->LineCount - page, 0);
  // With 20 lines and a page of 8, down goes 0, 8, 12 and up goes 12, 4, 0. A text shorter than a
  // page stays at 0.
  Explanation->TopLine = Down ? std::min(Explanation->TopLine + page, last) : std::max(Explanation->TopLine - page, 0);
}

void Txw_OnLineTip::Toggle() { Visible ? Hide() : Show(); }

void Txw_OnLineTip::OpenFromSkillTree() {
  // An open window is closed whatever topic it shows.
  if (Visible) return Hide();
  // Chosen before the window is shown, so it opens on the explanation. If the file has no such
  // topic, it opens in the view it last had.
  ShowTopic(kSkillTreeTopic);
  Show();
}

}  // namespace hud
