/*
 * Lists the partners that may take courses and hands the chosen one to the course window. Show
 * fills the list through FillList, which keeps the eligible partner rows in number order and
 * closes the window again when it finds none. FramePass then runs while the window is visible: it
 * records the NPC id of each list line and moves the few figure rows over the lines scrolled into
 * view. ChooseLine depends on those recorded ids, so a line can be chosen only after a frame has
 * passed.
 */
#include "player/partner_windows/pet_chose_form.h"

#include <algorithm>
#include <iterator>

#include "actors/persons/follow_npc.h"
#include "gamedb/table_files/table_format.h"
#include "player/partner_windows/partner_windows_common.h"
#include "player/partner_windows/pet_cls_menu.h"
#include "seams/hud.h"

namespace player {
namespace {

using partner_windows::Local;
using partner_windows::Tables;
using partner_windows::Text16;

// Set by the constructor and cleared by the destructor; it does not own the window.
TQK_PetChoseForm* g_chooser = nullptr;

constexpr int32_t kPetChoseFormW = 240, kPetChoseFormH = 292;
constexpr TPoint kNameOffset{38, 10};
constexpr TPoint kRowFigureOffset{10, 0};
// The NPC record's byte that keeps a partner out of training (0 lets it train).
constexpr uint16_t kCourseByte = gamedb::NpcOffset::Byte148;

}  // namespace

bool CourseEligible(uint32_t npcId) {
  const gamedb::TGameTables* tables = Tables();
  if (!tables ||
      std::find(std::begin(kCoursePartnerIds), std::end(kCoursePartnerIds), npcId) == std::end(kCoursePartnerIds))
    return false;
  // IndexOf gives 0 for an id the table lacks, so record 0 must be turned away before its byte is
  // read.
  const uint16_t index = tables->Npc.IndexOf(static_cast<int32_t>(npcId));
  return index != 0 && tables->Npc.Rows().U8(index, kCourseByte) == 0;
}

TQK_PetChoseForm::TQK_PetChoseForm() {
  Name = "TQK_PetChoseForm";
  widgets::SetUpForm(
      *this, {.Picture = "Form_NPCMake", .W = kPetChoseFormW, .H = kPetChoseFormH, .WholeRectangle = true}, {550, 70});
  for (widgets::TQo_FixedButton* close : {widgets::PictureButton(this, "Btn_Close_S_1", 217, 22, 17, 17),
                                          widgets::PictureButton(this, "Btn_Close_1", 80, 263, 88, 25)})
    close->OnClick = [this] { Hide(); };
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_3", 213, 50, 17, 17);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_3", 213, 238, 17, 17);
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 213, 67, 17, 238 - 67, 1, 0, 0, 17, 238 - 67);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 30);
  ScrollBar->SetCapSizes(7, 13);
  ScrollBar->SetVertical(1);
  for (int32_t i = 0; i < kInfoRows; ++i) {
    auto* row = new TWy_MiniPetInfo(this);
    row->SetPos(21, 53 + 34 * i);
    row->FigureOffset = kRowFigureOffset;
    row->InfoOffset = {0, 0};  // the figure only
    row->SetLevelDigits(1);
    row->Visible = 0;
    InfoRows[static_cast<size_t>(i)] = row;
  }
  List = new widgets::TWy_ImgListItem(this);
  List->SetBounds(21, 53, 201, 187);
  List->SetColor(kWhite);
  List->SetRowHeight(31);
  List->SetMode(0);
  List->SetScrollBar(ScrollBar);
  List->OnSelect = [this](int32_t line) { ChooseLine(line); };
  UpButton->OnClick = [this] { List->ScrollUp(); };
  DownButton->OnClick = [this] { List->ScrollDown(); };
  g_chooser = this;
}

TQK_PetChoseForm::~TQK_PetChoseForm() {
  // A chooser made later may have taken the pointer over, and destroying the older one must not
  // clear it.
  if (g_chooser == this) g_chooser = nullptr;
}

TQK_PetChoseForm* PetChoseForm() { return g_chooser; }

void TQK_PetChoseForm::Show() {
  // A window open before, such as the career question the server sends with
  // the chooser, stays beside it.
  base::Service<seams::Hud>().HideMainScreenOnly();
  widgets::TQo_FixedForm::Show();
  // Filling comes last because FillList may hide the window; filled before the base Show, an empty
  // chooser would be left open.
  FillList();
}

void TQK_PetChoseForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  base::Service<seams::Hud>().ShowMainHud(1);
}

void TQK_PetChoseForm::Toggle() { Visible != 0 ? Hide() : Show(); }

void TQK_PetChoseForm::FillList() {
  for (TWy_MiniPetInfo* row : InfoRows) row->Visible = 0;
  List->Clear();
  eligibleRows_.fill(0);
  eligibleCount_ = 0;
  TPlayer* p = Local();
  const gamedb::TGameTables* tables = Tables();
  // Tells an empty result from a broken-off one: only a search that ran to its end without an
  // eligible partner closes the window.
  bool ranThrough = true;
  for (uint8_t number = 1; p && tables && number <= kPartnerRows; ++number) {
    const uint8_t row = p->FindPartnerByNo(number);
    const actors::TFollowNpc* f = row != 0 ? p->PartnerFollower(row) : nullptr;
    if (!f) continue;
    // A partner unknown to the table ends the list where it stands.
    if (tables->Npc.IndexOf(f->Id) == 0) {
      ranThrough = false;
      break;
    }
    // The count check keeps the writes below inside the kInfoRows entries of both arrays; further
    // eligible partners are left out.
    if (!CourseEligible(static_cast<uint32_t>(f->Id)) || eligibleCount_ >= kInfoRows) continue;
    // The line itself is blank; it gives the list something to scroll and select, while FramePass
    // draws the name.
    List->AddLine(" ", "0");
    InfoRows[static_cast<size_t>(eligibleCount_)]->PartnerRow = row;
    eligibleRows_[static_cast<size_t>(eligibleCount_++)] = row;
  }
  if (ranThrough && eligibleCount_ == 0) Hide();
}

void TQK_PetChoseForm::Paint() {
  DrawCourseBackground();
  widgets::TQo_FixedForm::Paint();
}

void TQK_PetChoseForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  widgets::TQo_FixedForm::FramePass(device);
  TPlayer* p = Local();
  for (int32_t i = 0; i < kShownRows; ++i) InfoRows[static_cast<size_t>(i)]->Visible = 0;
  if (!p) return;
  int32_t placed = 0;
  for (int32_t k = 0; k < eligibleCount_; ++k) {
    const uint8_t row = eligibleRows_[static_cast<size_t>(k)];
    const actors::TFollowNpc* f = p->PartnerFollower(row);
    if (!f) continue;
    LineIds[static_cast<size_t>(k)] = static_cast<uint16_t>(f->Id);
    if (k < List->TopIndex || placed >= kShownRows) continue;
    TWy_MiniPetInfo* info = InfoRows[static_cast<size_t>(placed++)];
    const TPoint at = info->GetScreenPos();
    Text16(at.X + kNameOffset.X, at.Y + kNameOffset.Y, f->Name, f->PartnerKind == 1 ? kWhite : kRed, 100, 16);
    info->Visible = 1;
    info->PartnerRow = row;
  }
}

void TQK_PetChoseForm::ChooseLine(int32_t line) {
  if (line < 0 || line >= kInfoRows) return;
  TPlayer* p = Local();
  // An id of 0 means FramePass has not yet seen a partner on this line. The id is searched again
  // among the present rows, so a partner who has left since opens nothing.
  const uint16_t id = LineIds[static_cast<size_t>(line)];
  if (!p || id == 0) return;
  uint8_t found = 0;
  for (uint8_t row = 1; row <= kPartnerRows; ++row) {
    const actors::TFollowNpc* f = p->PartnerFollower(row);
    if (f && f->Id == id) found = row;
  }
  TQK_PetClsMenu* menu = PetClsMenu();
  if (found == 0 || !menu) return;
  // The chooser must close first: its Hide brings the main panels back, and the menu's Show hides
  // them again. PartnerRow must be set before that Show, which reads the partner's values through
  // it.
  Hide();
  menu->PartnerRow = found;
  menu->Show();
}

}  // namespace player
