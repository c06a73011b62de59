/*
 * Lets the player choose who carries out a making, himself or one of his partners, and sends the
 * request for that maker. Refill gives the list one blank line per maker; FramePass then draws the
 * names and figures over those lines and records in MakerIds which partner stands on which line.
 * Pick turns a clicked line back into a partner through MakerIds and hands the maker to the home
 * computer, resumes a paused job or starts a new one. The chosen maker is kept in the player's
 * MakerRow and MakerId, set just before a request goes out.
 */
#include "crafting/making/npc_make_form.h"

#include <algorithm>
#include <optional>

#include "actors/figures/window_figures.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "crafting/crafting_context.h"
#include "crafting/making/making_form.h"
#include "crafting/making/making_info_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "media/text/text_writer.h"
#include "net/messages/housing/house_feature_messages.h"
#include "player/partner_windows/mini_pet_info.h"
#include "player/player.h"
#include "seams/housing.h"
#include "seams/housing_utensils.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

// A wrap width no one-line text reaches: the text stays on its line.
constexpr int32_t kOneLine = 800;

namespace CompoundOff = gamedb::CompoundOffset;

constexpr int32_t kNpcMakeFormW = 240, kNpcMakeFormH = 292;
constexpr int32_t kPartnerRows = 10;
constexpr TPoint kNameOffset{38, 10}, kFigureOffset{17, -5};

// Set by the constructor and cleared by the destructor, so NpcMakeForm gives null while no form
// exists.
TFNPC_MakeForm* g_npcMakeForm = nullptr;

using widgets::Notice;

// The product has no picture to make from: making code 0, neither type 152
// nor 153, no bit 4 in byte 415 and no diagram number.
bool WithoutDiagram(const gamedb::TFItem& items, uint16_t product) {
  const uint16_t i = items.IndexOf(product);
  return items.MakeCode(product) == 0 && !items.IsType152(product) && !items.IsType153(product) &&
         (items.Rows().U8(i, gamedb::ItemOffset::GradeMode) & 4) == 0 &&
         items.Rows().U16(i, gamedb::ItemOffset::MakingWord1) == 0;
}

}  // namespace

TFNPC_MakeForm* NpcMakeForm() { return g_npcMakeForm; }

TFNPC_MakeForm::TFNPC_MakeForm() {
  Name = "TFNPC_MakeForm";
  widgets::SetUpForm(*this, {.Picture = "Form_NPCMake", .W = kNpcMakeFormW, .H = kNpcMakeFormH, .WholeRectangle = true},
                     {550, 70});
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_S_1", 217, 22, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", 80, 263, 88, 25);
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) b->OnClick = [this] { Hide(); };
  MakerList = new widgets::TWy_ImgListItem(this);
  MakerList->SetBounds(21, 53, 187, 201);
  MakerList->SetRowHeight(31);
  MakerList->Color = 0xFFFFFF;
  MakerList->OnClickItem = [this](int32_t index) { Pick(index); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 213, 67, 17, 171, 1, 0, 0, 17, 171);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 17);
  ScrollBar->SetCapSizes(7, 13);
  ScrollBar->SetVertical(1);
  MakerList->SetScrollBar(ScrollBar);
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_3", 213, 50, 17, 17);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_3", 213, 238, 17, 17);
  // The top index is held at 0 here, since it is also used to work out which maker stands on the
  // first visible line.
  UpButton->OnClick = [this] { MakerList->SetTopIndex(std::max(0, MakerList->TopIndex - 1)); };
  DownButton->OnClick = [this] { MakerList->SetTopIndex(MakerList->TopIndex + 1); };
  for (size_t i = 0; i < RowPanels.size(); ++i) {
    auto* panel = new player::TWy_MiniPetInfo(this);
    // Panel i stands 34 pixels below the one before: panel 0 at y 53, panel 5 at y 223. Panels 6
    // to 10 would fall below the visible lines, and no view refers to them.
    panel->SetPos(21, 53 + 34 * static_cast<int32_t>(i));
    panel->FigureOffset = {10, 0};
    panel->InfoOffset = {0, 0};  // the figure only: the name is the list's
    panel->SetLevelDigits(1);
    panel->Visible = 0;
    RowPanels[i] = panel;
  }
  // View v from 1 on is panel v - 1, which lets FramePass count the visible lines from 1. Element
  // 0 only fills the unused place.
  RowViews = {RowPanels[0], RowPanels[0], RowPanels[1], RowPanels[2], RowPanels[3], RowPanels[4], RowPanels[5]};
  Figure = std::make_unique<actors::THuman>(-2, widgets::PictureDatabase());
  g_npcMakeForm = this;
}

TFNPC_MakeForm::~TFNPC_MakeForm() {
  if (g_npcMakeForm == this) g_npcMakeForm = nullptr;
}

// The form is shown before it is filled because Refill may hide it again when no partner can make
// anything.
void TFNPC_MakeForm::Show() {
  widgets::TQo_FixedForm::Show();
  Refill();
}

// Fills elements 1 to count and leaves element 0 at 0. Ten partner numbers at most fit the eleven
// elements, and count is set to 0 first, so a missing player or missing tables give an empty list.
std::array<int32_t, 11> TFNPC_MakeForm::MakerRows(int32_t& count) const {
  std::array<int32_t, 11> rows{};
  count = 0;
  player::TPlayer* me = CraftingPlayer();
  const gamedb::TGameTables* tables = CraftingTables();
  if (!me || !tables) return rows;
  for (uint8_t n = 1; n <= kPartnerRows; ++n) {
    const uint8_t row = me->FindPartnerByNo(n);
    const actors::TFollowNpc* f = row ? me->PartnerFollower(row) : nullptr;
    if (!f) continue;
    const uint16_t index = tables->Npc.IndexOf(f->Id);
    // A partner the NPC table lacks ends the walk, so those with higher numbers are not listed;
    // one barred from making, below, is merely skipped.
    if (index == 0) break;
    if (tables->Npc.Rows().U8(index, gamedb::NpcOffset::Byte89) != 0) continue;
    rows[static_cast<size_t>(++count)] = row;
  }
  return rows;
}

void TFNPC_MakeForm::Refill() {
  for (player::TWy_MiniPetInfo* panel : RowPanels) panel->Visible = 0;
  MakerList->Clear();
  MakerIds.fill(0);
  player::TPlayer* me = CraftingPlayer();
  if (!me) return;
  // The player's line comes first, which makes list index j the j-th partner. The texts are blank
  // because FramePass draws the names itself.
  MakerList->AddLine(" ", "", "0");
  int32_t count = 0;
  const std::array<int32_t, 11> rows = MakerRows(count);
  for (int32_t j = 1; j <= count; ++j) {
    RowPanels[static_cast<size_t>(j)]->PartnerRow = static_cast<uint8_t>(rows[static_cast<size_t>(j)]);
    MakerList->AddLine(" ", "", "0");
  }
  if (count == 0) {
    Hide();
    Pick(0);
  }
}

void TFNPC_MakeForm::DrawPlayerFigure(TPoint at) {
  const player::TPlayer* me = CraftingPlayer();
  if (!me || !Figure) return;
  // The player is copied afresh at each draw, so the preview follows his present looks, and
  // placing it on the line changes only the copy's screen position.
  Figure->Assign(*me);
  Figure->ScreenX = at.X + kFigureOffset.X;
  Figure->ScreenY = at.Y + kFigureOffset.Y;
  actors::DrawHumanFigure(*Figure, 0, false);
}

void TFNPC_MakeForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  widgets::TQo_FixedForm::FramePass(device);
  player::TPlayer* me = CraftingPlayer();
  if (!me) return;
  auto text = [](TPoint at, const std::string& big5, uint32_t colour) {
    media::TextWriter.TextOut(at.X + kNameOffset.X, at.Y + kNameOffset.Y, 0, colour, 0, kOneLine, 16, big5, nullptr, 0,
                              0);
  };
  int32_t view = 1;
  if (MakerList->TopIndex == 0) {
    const TPoint at = RowViews[1]->GetScreenPos();
    DrawPlayerFigure(at);
    text(at, me->Name, kYellow);
    RowViews[1]->Visible = 0;
    view = 2;
  }
  // The remaining views are hidden first, so a line that lost its partner since the last frame
  // does not keep an old figure.
  for (int32_t v = view; v <= 6; ++v) RowViews[static_cast<size_t>(v)]->Visible = 0;
  int32_t count = 0;
  const std::array<int32_t, 11> rows = MakerRows(count);
  MakerIds.fill(0);
  for (int32_t j = 1; j <= count; ++j) {
    const actors::TFollowNpc* f = me->PartnerFollower(rows[static_cast<size_t>(j)]);
    // The id is stored before the scroll test below, so partners outside the visible lines have
    // theirs in MakerIds too.
    MakerIds[static_cast<size_t>(j)] = static_cast<uint32_t>(f->Id);
    // With TopIndex 3, partners 1 and 2 are passed over, partner 3 takes view 1 and partner 8
    // takes view 6, the last one.
    if (j < MakerList->TopIndex || view > 6) continue;
    player::TWy_MiniPetInfo* panel = RowViews[static_cast<size_t>(view++)];
    text(panel->GetScreenPos(), f->Name, f->PartnerKind == 1 ? kWhite : kRed);
    panel->SourceKind = 0;
    panel->PartnerRow = static_cast<uint8_t>(rows[static_cast<size_t>(j)]);
    panel->Visible = 1;
  }
}

void TFNPC_MakeForm::Pick(int32_t index) {
  player::TPlayer* me = CraftingPlayer();
  const gamedb::TGameTables* tables = CraftingTables();
  if (!me || !tables) return;
  const uint32_t wanted = index >= 0 && index <= kPartnerRows ? MakerIds[static_cast<size_t>(index)] : 0;
  int32_t makerRow = 0;
  // The id is searched among the present rows, so a partner who changed rows since the list was
  // drawn is still found. Rows with id 0 are left out, as they would match the player's 0.
  for (int32_t row = 1; row <= kPartnerRows; ++row)
    if (const actors::TFollowNpc* f = me->PartnerFollower(row);
        f && f->Id != 0 && static_cast<uint32_t>(f->Id) == wanted)
      makerRow = row;
  const actors::TFollowNpc* maker = makerRow ? me->PartnerFollower(makerRow) : nullptr;
  const uint32_t makerId = maker ? static_cast<uint32_t>(maker->Id) : 0;
  // These refusals concern partners only and come before the three routes split, so they hold for
  // the home computer as well.
  if (maker) {
    if (me->MainPartnerRow != 0 && me->MainPartnerId == makerId) return Notice("夥伴正跟隨你無法進行製作！", 2000);
    if (me->Riding == 1 && maker->Mounted) return Notice("夥伴騎乘中！", 2000);
    if (tables->Npc.Word116Of(static_cast<int32_t>(makerId)) != 0) return Notice("傭兵無法進行製作", 2000);
    if (maker->Lives == 0) return Notice("夥伴生命數為零不可進行製作", 2000);
  }
  seams::Housing& house = base::Service<seams::Housing>();
  // The computer route ends here with only the maker handed over; none of the recipe, material or
  // job tests below run for it.
  if (me->ComputerMaking != 0) {
    house.StartComputerMaking(static_cast<uint8_t>(makerRow), makerId);
    Hide();
    house.HideComputerWindow();
    return;
  }
  const TWy_MakeThingForm* making = MakeThingForm();
  const net::MakerFields fields{making ? making->ToolPlace : uint8_t{0}, making ? making->ToolIndex : uint8_t{0},
                                static_cast<uint8_t>(makerRow), makerId};
  // A RecipeRow of 0 or past the table gives product 0, which skips the resume search.
  const uint16_t product = RecipeRow > 0 && RecipeRow <= tables->Compound2.Count()
                               ? tables->Compound2.Rows().U16(static_cast<uint16_t>(RecipeRow), CompoundOff::Product)
                               : 0;
  seams::HousingUtensils& utensils = base::Service<seams::HousingUtensils>();
  for (int32_t j = 1; j <= 5 && product != 0; ++j) {
    const std::optional<seams::HousingUtensils::MakingJob> job = utensils.MakingJobAt(j);
    // Only a paused job of this very product can be resumed; the first such slot of the five wins.
    if (!job || job->ProductId == 0 || job->Active != 0 || job->ProductId != product) continue;
    HomeFurnitureBits();
    if (me->MakingInProgress != 0) return Notice("一次只能做一個物品", 2000);
    me->MakerRow = static_cast<uint32_t>(makerRow);
    me->MakerId = makerId;
    // The resume body is the sender's whole one: the work table, the job's
    // low byte, then the tool and maker fields just stored.
    net::SendMakeAtTable(
        {house.CurrentUtensilRecord(), static_cast<uint8_t>(house.SelectedMakingJob() & 0xFF), fields});
    Hide();
    return;
  }
  // From here on a new job is started, and nothing is stored or sent until all the tests have
  // passed.
  if (me->InHotSpring != 0) return Notice("洗澡中，無法製作物品", 2000);
  if (me->MakingInProgress != 0) return Notice("一次只能做一個物品", 2000);
  if (!InHouseAndFree()) return HideMakingWindows();
  TWy_MakeThingInfoForm* info = MakeThingInfoForm();
  // A new job takes its recipe from the info window's RecipeRow, not from this form's own, which
  // served the resume search.
  if (!info || info->RecipeRow == 0 || info->RecipeRow > tables->Compound2.Count()) return;
  if (house.FreeJobSlot() == 0) return Notice("已經有 5個 半成品，無法再製作", 3000);
  if (!info->CheckMaterials(true, false)) return;
  const uint16_t made = tables->Compound2.Rows().U16(info->RecipeRow, CompoundOff::Product);
  if (tables->Item.IndexOf(made) == 0) return;
  if (WithoutDiagram(tables->Item, made)) return Notice("此物品無圖", 2000);
  const std::string body = info->RequestHead() + info->RequestTail;
  me->MakerRow = static_cast<uint32_t>(makerRow);
  me->MakerId = makerId;
  // The pending mark is set before the request is sent, so it already stands when a reply comes
  // in.
  me->MakingReplyPending = 1;
  net::SendMakeRequest(body, fields);
  // A recipe without making minutes leaves the window open.
  if (tables->Compound2.Rows().U16(info->RecipeRow, CompoundOff::MakingMinutes) > 0) Hide();
  HomeFurnitureBits();
}

}  // namespace crafting
