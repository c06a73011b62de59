/*
 * Implements two windows fed by server messages. The strategy form builds its list from the mark
 * table once at construction, then shows the mark named by a message with its description picture
 * and a figure. The rank form collects arena rankings as pages, one for each pair of number and
 * kind, and copies the current page into its list widget, while the rank numbers are drawn
 * separately over the row frames. Receivers find the forms through the two file-level pointers,
 * which the constructors set.
 */
#include "fight/windows/side_windows.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/messages/fight/lineup_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/img_list_box.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace fight {
namespace {

THJ_StrategyForm* theStrategyForm = nullptr;
TWY_GalaxyRankForm* theRankForm = nullptr;

constexpr int32_t kMaxListed = 100;
constexpr int32_t kFigureShape = 8406, kFigureX = 780, kFigureY = 550;
constexpr TColor kGrey = 0x808080;
// PageCount is stored through a cast to a byte, so 255 is the most it can count.
constexpr std::size_t kRankPages = 255;
constexpr std::size_t kRankEntries = 100;
// Byte offsets in one raw ranking entry. The name length is at 5 and the name starts at 6; at most
// 14 bytes take it to 19, and the rank follows at 20, so an entry needs 21 bytes to carry a rank.
constexpr std::size_t kRankOffset = 20, kServerOffset = 4, kNameOffset = 5, kNameBytes = 14;

// May be null; both callers test it and leave the numbers out.
media::TDrawNumber* Numbers() { return media::EffectObjects().Numbers; }

}  // namespace

THJ_StrategyForm* StrategyForm() { return theStrategyForm; }
TWY_GalaxyRankForm* GalaxyRankForm() { return theRankForm; }

// ---- the strategy description
THJ_StrategyForm::THJ_StrategyForm(const gamedb::TFMark* marks) : marks_(marks) {
  Name = "THJ_StrategyForm";
  SetPicture("Form_Strategy", 0, 0, 787, 576, 0, 0, 0, 787, 576);
  Visible = 0;
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 407, 547, 67, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 765, 23, 17, 17);
  OkButton = widgets::PictureButton(this, "Btn_ok_2", 326, 547, 67, 25);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton, OkButton}) b->PressSound = 255;
  CloseButton->OnClick = [this] { Hide(); };
  SmallCloseButton->OnClick = [this] { Hide(); };
  OkButton->OnClick = [this] { OkClick(); };
  FigureHuman = std::make_unique<actors::THuman>(-2);
  BuildList();
  theStrategyForm = this;
}

THJ_StrategyForm::~THJ_StrategyForm() = default;

// Sorts by using the order byte as an index, then closes the gaps in place. If rows 2, 4 and 6
// have orders 3, 7 and 7, MarkList[3] becomes 2 and MarkList[7] ends as 6; packing gives
// MarkList[1] = 2, MarkList[2] = 6 and ListCount = 2. Index 0 stays unused.
void THJ_StrategyForm::BuildList() {
  MarkList.fill(0);
  ListCount = 0;
  if (!marks_) return;
  const gamedb::TTableFile& rows = marks_->Rows();
  bool logged = false;
  for (uint32_t i = 2; i <= marks_->Count(); i += 2) {
    if (rows.U8(i, gamedb::MarkOffset::Hidden) != 0) continue;
    const uint8_t order = rows.U8(i, gamedb::MarkOffset::Order);
    if (order == 0 || rows.U8(i, gamedb::MarkOffset::Picture) == 0) continue;
    if (order > kMaxListed) {
      // Logged once per build, however many rows are out of range.
      if (!logged) platform::LogWarning("Mark.Dat: a strategy mark with order " + std::to_string(order) + " skipped");
      logged = true;
      continue;
    }
    MarkList[order] = static_cast<uint16_t>(i);
  }
  // The places taken, in order; two rows of one order byte keep the later.
  for (int32_t place = 1; place <= kMaxListed; ++place)
    if (MarkList[static_cast<std::size_t>(place)] != 0)
      MarkList[static_cast<std::size_t>(++ListCount)] = MarkList[static_cast<std::size_t>(place)];
  // Wipes the old places left behind by the packing, such as 3 and 7 in the example above.
  std::fill(MarkList.begin() + ListCount + 1, MarkList.end(), 0);
}

void THJ_StrategyForm::RevShowMark(const net::BodyReader& body) {
  // Stored before the checks: a mark without a row or picture does not open the form but still
  // replaces the old one, and a 0 makes an open form hide at its next FramePass.
  Mark = net::StrategyMark::Decode(body).MarkId;
  if (!marks_ || Mark == 0) return;
  const uint16_t row = marks_->IndexOf(Mark);
  if (row != 0 && marks_->Rows().U8(row, gamedb::MarkOffset::Picture) != 0) Show();
}

// Unlike the two close buttons, which only hide the form, this also drops the mark. Showing the
// form again then lasts only until FramePass sees the 0.
void THJ_StrategyForm::OkClick() {
  Hide();
  Mark = 0;
}

void THJ_StrategyForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  if (Mark == 0) {
    Hide();
    return;
  }
  widgets::TQo_FixedForm::FramePass(Device);
}

void THJ_StrategyForm::DrawMarkList() {
  if (!marks_) return;
  const TPoint at = GetScreenPos();
  int32_t y = at.Y + 58;
  for (int32_t n = 1; n <= ListCount; ++n) {
    const uint16_t row = MarkList[static_cast<std::size_t>(n)];
    const bool current = marks_->Rows().U16(row, gamedb::MarkOffset::Id) == Mark;
    const std::string name = current ? marks_->NameOf(Mark) : marks_->Rows().Text(row, gamedb::MarkOffset::Name);
    // Centres the name in a column 194 wide, counting 12 pixels per byte: 8 bytes take 96, which
    // leaves (194 - 96) / 2 = 49 on the left.
    const int32_t x = at.X + 17 + (194 - 12 * static_cast<int32_t>(name.size())) / 2;
    media::TextWriter.TextOutLarge(x, y, 0, current ? kWhite : kGrey, 0, 194, 24, name, nullptr, 0);
    // The list ends at the current mark, so the marks ordered after it are not drawn. If the
    // current mark is not in the list, all entries appear in grey.
    if (current) break;
    y += 30;
  }
}

// The skin is painted first so that the list, description and figure lie over it. An exception
// costs the rest of this form's drawing for the frame and is logged, but does not reach the
// caller.
void THJ_StrategyForm::Paint() {
  try {
    widgets::TQo_FixedForm::Paint();
    DrawMarkList();
    const TPoint at = GetScreenPos();
    DrawDescription(at);
    DrawFigure(at);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("THJ_StrategyForm.Paint: ") + e.what());
  }
}

void THJ_StrategyForm::DrawDescription(TPoint at) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || !marks_ || Mark == 0) return;
  const uint16_t row = marks_->IndexOf(Mark);
  const uint8_t picture = row != 0 ? marks_->Rows().U8(row, gamedb::MarkOffset::Picture) : 0;
  if (picture == 0) return;
  // Picture 12 gives the name BattleDesc_12.
  const std::string name = "BattleDesc_" + std::to_string(picture);
  int32_t index = db->GetPicIndex(name);
  // A missing file is tried once; the picture stays undrawn.
  if (index < 0 && std::find(triedPictures_.begin(), triedPictures_.end(), name) == triedPictures_.end()) {
    // Noted before loading, so a load that throws also counts as the one try and is not repeated
    // every frame.
    triedPictures_.push_back(name);
    media::LoadPictureFile(*db, "pic\\", name, 0, 0);
    index = db->GetPicIndex(name);
  }
  db->Draw(index, at.X + 214, at.Y + 45, 1, 0);
}

void THJ_StrategyForm::DrawFigure(TPoint at) {
  actors::THuman& figure = *FigureHuman;
  // Set again at each drawing so the figure follows the form when it moves.
  figure.ScreenX = at.X + kFigureX;
  figure.ScreenY = at.Y + kFigureY;
  actors::Trole_show* set = actors::SpriteWorld().SelectRoleShowOf(kFigureShape, "008");
  figure.DrawSprite(set, kFigureShape, 0, actors::TDrawArgs{});
}

// ---- the arena ranking
TWY_GalaxyRankForm::TWY_GalaxyRankForm() {
  Name = "TWY_GalaxyRankForm";
  widgets::SetUpForm(
      *this, {.Picture = "form_modulePlus", .W = 389, .H = 345, .SrcW = 200, .SrcH = 205, .WholeRectangle = true},
      widgets::CentredOnScreen(389, 400));
  SetBorders(85, 65, 60, 20);
  // The list before its row frames: the first child is painted on top, so
  // its lines show over the frames.
  List = new widgets::TVH_BiImgList(this);
  List->Color = kWhite;
  List->SetIconLayout(0, 0, 50);
  List->TextX = 50;
  List->SetIconRowHeight(40);
  List->SecondX = 130;
  List->SecondWidthAdjust = -15;
  List->HighlightColour = 0x2E32FF;
  List->ChosenColour = 0xFFFF00;
  // Has to come before the frames and the scroll bar, which are placed from the list's bounds.
  List->SetBounds(18, 69, 340, 200);
  for (int32_t i = 1; i <= 5; ++i) {
    auto* frame = new widgets::TQo_panel(this);
    // Five frames at a step of 40 cover the list's height of 200, matching its row height. Each is
    // 41 high, so neighbours overlap by one pixel.
    frame->SetPicture("Panel22", List->X - 1, List->Y - 3 + 40 * (i - 1), List->W - 1, 41, 1, 0, 0, 120, 21);
    frame->SetBorders(5, 5, 5, 5);
    frame->HoverHighlight = 0;
    // RowFrames is indexed from 1, which DrawRanks relies on.
    RowFrames[static_cast<std::size_t>(i)] = frame;
  }
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("rail_H3", List->X + List->W + 3, List->Y, 15, List->H, 1, 0, 0, 15, 201);
  ScrollBar->SetThumbPicture("bar_H3", 0, 0, 12, 130);
  ScrollBar->SetCapSizes(12, 15);
  ScrollBar->SetVertical(1);
  List->SetScrollBar(ScrollBar);
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", 367, 5, 17, 17);
  Close = widgets::PictureButton(this, "Btn_Close_1", 159, 308, 70, 25);
  Close->SetHint("[ESC]");
  Previous = widgets::PictureButton(this, "Arrow_L2", 123, 278, 19, 27);
  Next = widgets::PictureButton(this, "Arrow_R2", 235, 278, 19, 27);
  SmallClose->OnClick = [this] { Hide(); };
  Close->OnClick = [this] { Hide(); };
  Previous->OnClick = [this] { PrevPage(); };
  Next->OnClick = [this] { NextPage(); };
  theRankForm = this;
}

TWY_GalaxyRankForm::~TWY_GalaxyRankForm() {
  ClearPages();
  if (theRankForm == this) theRankForm = nullptr;
}

// The three go together: CurrentPage is 1-based, 0 means no page, and a value left over from
// removed pages would index past the end in Paint.
void TWY_GalaxyRankForm::ClearPages() {
  Pages.clear();
  PageCount = 0;
  CurrentPage = 0;
}

// Numbers 96 to 99 are arenas, named in reverse: 96 picks the fourth and 99 the first. Other
// numbers are servers, so number 3 with kind 1 gives "第3伺服器  團P比賽". A kind other than 1 or 2 adds
// no text of its own.
std::string TWY_GalaxyRankForm::TitleOf(uint8_t number, uint8_t kind) {
  static constexpr const char* kArenas[] = {"[鬥陣擂台四]", "[鬥陣擂台三]", "[鬥陣擂台二]", "[鬥陣擂台一]"};
  std::string title = number >= 96 && number <= 99
                          ? base::Big5Text(kArenas[number - 96])
                          : base::Big5Text("第") + std::to_string(number) + base::Big5Text("伺服器");
  if (kind == 1) title += "  " + base::Big5Text("團P");
  if (kind == 2) title += "  " + base::Big5Text("亂鬥");
  return title + base::Big5Text("比賽");
}

// An entry too short to hold a rank counts as 0 and therefore sorts ahead of rank 1.
uint8_t TWY_GalaxyRankForm::RankOf(const std::string& entry) {
  return entry.size() > kRankOffset ? static_cast<uint8_t>(entry[kRankOffset]) : 0;
}

std::string TWY_GalaxyRankForm::NameOf(const std::string& entry) {
  if (entry.size() <= kNameOffset) return {};
  // The stored length is limited twice, by the 14 bytes of the field and by what the entry holds.
  // A length of 20 in an entry of 12 bytes becomes 14 and then 12 - 6 = 6. The cast keeps lengths
  // above 127 from turning negative.
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(entry[kNameOffset]), kNameBytes);
  return entry.substr(kNameOffset + 1, std::min(n, entry.size() - kNameOffset - 1));
}

// The sort is stable, so entries of equal rank keep the order in which the server sent them.
void TWY_GalaxyRankForm::SortRankEntries(std::vector<std::string>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const std::string& a, const std::string& b) { return RankOf(a) < RankOf(b); });
}

void TWY_GalaxyRankForm::AddPage(uint8_t number, uint8_t kind, uint8_t count) {
  if (Pages.size() >= kRankPages) return;
  Pages.push_back({number, kind, count, TitleOf(number, kind), {}});
  PageCount = static_cast<uint8_t>(Pages.size());
}

// A ranking for a known number and table replaces that page's entries; a new pair adds a page at
// the end. The message does not open the window.
void TWY_GalaxyRankForm::ReceiveRanking(const net::BodyReader& body) {
  const net::GalaxyRanking ranking = net::GalaxyRanking::Decode(body);
  // The page keeps at most 100 entries and only whole ones the body holds.
  const std::size_t count = std::min(ranking.Rows.size(), kRankEntries);
  std::size_t p = 0;
  while (p < Pages.size() && !(Pages[p].Number == ranking.A && Pages[p].Kind == ranking.Table)) ++p;
  if (p == Pages.size()) {
    if (Pages.size() >= kRankPages) {
      platform::LogWarning("arena ranking: page limit reached, page dropped");
      return;
    }
    AddPage(ranking.A, ranking.Table, static_cast<uint8_t>(count));
    // The first page becomes the current one, so the check at the end also fills the list for it.
    if (CurrentPage == 0) CurrentPage = 1;
  }
  // Taken only after AddPage, because growing the vector can move its elements.
  TGalaxyRankPageInfo& page = Pages[p];
  page.Count = static_cast<uint8_t>(count);
  page.Entries.assign(ranking.Rows.begin(), ranking.Rows.begin() + static_cast<std::ptrdiff_t>(count));
  SortRankEntries(page.Entries);
  // p counts from 0 and CurrentPage from 1. Only the page on display needs its list refilled.
  if (CurrentPage == p + 1) ShowPage(CurrentPage);
}

// Opening goes back to the first page, whichever was shown before. Without pages CurrentPage
// becomes 0, and Paint writes the notice that there is no ranking yet.
void TWY_GalaxyRankForm::Show() {
  widgets::TQo_Form::Show();
  PageCount = static_cast<uint8_t>(Pages.size());
  if (PageCount >= 1) {
    CurrentPage = 1;
    ShowPage(1);
  } else {
    CurrentPage = 0;
  }
}

void TWY_GalaxyRankForm::NextPage() {
  // Paging stops at the last page and does not wrap round.
  if (PageCount < 2 || CurrentPage >= PageCount) return;
  ++CurrentPage;
  List->ScrollToTop();
  ShowPage(CurrentPage);
}

void TWY_GalaxyRankForm::PrevPage() {
  if (CurrentPage <= 1) return;
  --CurrentPage;
  List->ScrollToTop();
  ShowPage(CurrentPage);
}

void TWY_GalaxyRankForm::ShowPage(int32_t page) {
  List->ScrollToTop();
  List->Clear();
  // SecondTexts runs parallel to the list's lines, one text for each, so both are emptied and
  // filled together.
  List->SecondTexts.clear();
  // Checked after clearing, so an invalid page leaves an empty list instead of the old rows.
  if (page < 1 || static_cast<std::size_t>(page) > Pages.size()) return;
  for (const std::string& entry : Pages[static_cast<std::size_t>(page - 1)].Entries) {
    List->AddIconLine(NameOf(entry), "");
    const uint8_t server = entry.size() > kServerOffset ? static_cast<uint8_t>(entry[kServerOffset]) : 0;
    List->SecondTexts.push_back(base::Big5Text("第") + std::to_string(server) + base::Big5Text("伺服器"));
  }
}

void TWY_GalaxyRankForm::Paint() {
  try {
    List->Color = Color;  // the skin's colour, taken each frame
    widgets::TQo_Form::Paint();
    const TPoint at = GetScreenPos();
    const std::string title = CurrentPage == 0 || Pages.empty()
                                  ? base::Big5Text("目前尚無比賽活動排名")
                                  : Pages[static_cast<std::size_t>(CurrentPage - 1)].Title;
    // Centres the title at 9 pixels per byte: with W = 389, a title of 16 bytes starts at 194 - 72
    // = 122 from the form's left edge.
    media::TextWriter.TextOut(at.X + W / 2 - (9 * static_cast<int32_t>(title.size())) / 2, at.Y + 32, 2, kWhite, 0, W,
                              16, title, nullptr, 0, 0);
    // The middle of the gap between the two arrows: (123 + 19 + 235) / 2 = 188 from the form's
    // edge.
    const int32_t u = at.X + (Previous->X + Previous->W + Next->X) / 2;
    const int32_t y = at.Y + Previous->Y + 3;
    media::TextWriter.TextOut(u - 3, y, 0, Color, 0, 8, 16, "/", nullptr, 0, 0);
    if (media::TDrawNumber* numbers = Numbers()) {
      const int32_t digits = static_cast<int32_t>(std::to_string(CurrentPage).size());
      // The current page is aligned to the right against the slash, with 12 pixels for each digit
      // and a gap of 6: page 7 starts at u - 18 and page 12 at u - 30. The page count starts at a
      // fixed place to the right.
      numbers->DrawNumber(u - (12 * digits + 6), y, CurrentPage, 6, 9, false, false);
      numbers->DrawNumber(u + 11, y, PageCount, 6, 9, false, false);
    }
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("TWY_GalaxyRankForm.Paint: ") + e.what());
  }
}

void TWY_GalaxyRankForm::FramePass(widgets::TQo_HInputDevice& Device) {
  if (!Visible) return;
  // Runs before the ranks are drawn, so they use the scroll position it leaves behind.
  widgets::TQo_Form::FramePass(Device);
  try {
    DrawRanks();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("TWY_GalaxyRankForm.DrawRanks: ") + e.what());
  }
}

// Keeps the numbers in step with the list: row r shows entry TopIndex + r on frame r + 1. With
// TopIndex 3 the first frame gets the fourth entry. At most five rows are drawn, as there are five
// frames.
void TWY_GalaxyRankForm::DrawRanks() {
  media::TDrawNumber* numbers = Numbers();
  if (!numbers || CurrentPage == 0 || CurrentPage > Pages.size()) return;
  const std::vector<std::string>& entries = Pages[CurrentPage - 1].Entries;
  const TPoint at = GetScreenPos();
  for (int32_t r = 0; r < std::min(List->VisibleRows, 5); ++r) {
    const int32_t i = List->TopIndex + r;
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) break;
    const widgets::TQo_panel* frame = RowFrames[static_cast<std::size_t>(r + 1)];
    const uint8_t rank = RankOf(entries[static_cast<std::size_t>(i)]);
    const int32_t digits = static_cast<int32_t>(std::to_string(rank).size());
    // Indexed by the number of digits: one digit moves right by 15, two by 6, three not at all,
    // which roughly centres the number. A rank is a byte, so it has one to three digits and index
    // 0 goes unused.
    static constexpr int32_t kOffsetX[] = {0, 15, 6, 0};
    const int32_t x = at.X + frame->X + (digits <= 3 ? kOffsetX[digits] : 0);
    const int32_t y = at.Y + frame->Y + (digits <= 3 ? 7 : 0);
    numbers->DrawNumber(x, y, rank, rank == 1 ? 4 : 3, 8, false, false);
  }
}

// ---- the receivers
void RegisterSideWindowMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgBulletin, 9, [](const net::BodyReader& body) {
    if (TWY_GalaxyRankForm* form = GalaxyRankForm()) form->ReceiveRanking(body);
  });
  connect.RegisterReceiver(net::MsgBulletin, 10, [](const net::BodyReader&) {
    if (TWY_GalaxyRankForm* form = GalaxyRankForm()) form->Show();
  });
  connect.RegisterReceiver(net::MsgActivity, 31, [](const net::BodyReader& body) {
    if (THJ_StrategyForm* form = StrategyForm()) form->RevShowMark(body);
  });
}

}  // namespace fight
