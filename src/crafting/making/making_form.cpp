/*
 * Lists the recipes of the given utensils as a two-level tree and decides what a click on one
 * leads to. FillRecipeTree takes the content from BuildRecipeTree, fed with the player's current
 * time effects, running jobs and furniture, and hides each recipe's row number in a text cell of
 * its line. A click reads that number back, checks the place, the needed tool and any halted job
 * for the same product, and only then opens the recipe's details. Show empties the tree, so it has
 * to be filled after Show, not before. Leaving the house, or no longer being free, closes this
 * window together with the details and partner windows.
 */
#include "crafting/making/making_form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "crafting/crafting_context.h"
#include "crafting/making/making_info_form.h"
#include "crafting/making/npc_make_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bank_things.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "player/player.h"
#include "seams/housing.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace crafting {
namespace {

namespace CompoundOff = gamedb::CompoundOffset;

constexpr int32_t kMakingFormW = 287, kMakingFormH = 456;
constexpr TColor kUtensilColour = 0xFFFF;
constexpr int32_t kIconSide = 32;
constexpr int32_t kBookPlaces = 10;

TWy_MakeThingForm* g_makingForm = nullptr;

widgets::TImgListTextCell TextCell(const std::string& big5, int32_t x, int32_t w, TColor colour) {
  widgets::TImgListTextCell c;
  c.Text = big5;
  c.OffsetX = x;
  c.Width = w;
  c.Height = kRecipeRowHeight;
  c.VAlign = 3;
  c.Colour = colour;
  return c;
}

// Right-aligns the minutes so that they line up: 5 becomes two spaces and a 5, 120 fills the
// width. Longer numbers are not cut, and 16 bytes hold any int32_t.
std::string ThreeWide(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", n);
  return text;
}

}  // namespace

TWy_MakeThingForm* MakeThingForm() { return g_makingForm; }

// Shrinks the picture of a multi-cell item to fit a 32 pixel square, keeping its proportions. The
// side that sticks out further sets the scale: 64 x 96 is scaled by 32 / 96 and becomes 21 x 32.
// Other items keep their picture size. Without a picture database the cell comes back without a
// picture.
widgets::TImgListPicCell FittedItemIcon(const gamedb::TFItem& items, uint16_t product) {
  widgets::TImgListPicCell c;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return c;
  c.Picture = items.IconOf(product, *db);
  const int32_t w = db->GetPicWidth(c.Picture), h = db->GetPicHeight(c.Picture);
  c.PicWidth = w;
  c.PicHeight = h;
  c.AreaWidth = c.AreaHeight = kIconSide;
  if (items.IsMultiCell(product) && (w > kIconSide || h > kIconSide) && w > 0 && h > 0) {
    const double scale = std::min(1.0, h - kIconSide > w - kIconSide ? double{kIconSide} / h : double{kIconSide} / w);
    const int32_t sw = static_cast<int32_t>(std::nearbyint(w * scale));
    const int32_t sh = static_cast<int32_t>(std::nearbyint(h * scale));
    c.SourceRect = {0, 0, w, h};
    c.DestRect = {0, 0, sw, sh};
    c.PicWidth = sw;
    c.PicHeight = sh;
  }
  return c;
}

bool InHouseAndFree() {
  const player::TPlayer* me = CraftingPlayer();
  return me && gamedb::IsHomeScene(me->SceneNo) && gamedb::IsPlayerModeFree(me->RoomByte);
}

uint8_t HomeFurnitureBits() {
  player::TPlayer* me = CraftingPlayer();
  return me ? HomeFurnitureBits(*me) : 0;
}

// The answer is kept on the player, so the house is searched only while FurnitureBitsCached is
// false. Whatever changes the furniture has to clear that flag, or the old bits go on being used.
// Each piece has its own bit: 39053 and 39045 together give 1 + 4 = 5.
uint8_t HomeFurnitureBits(player::TPlayer& me) {
  if (!me.FurnitureBitsCached) {
    seams::Housing& house = base::Service<seams::Housing>();
    static constexpr std::pair<uint16_t, uint8_t> kPieces[] = {{39053, 1}, {39007, 2}, {39045, 4}, {37202, 8}};
    // Counted afresh: a piece taken out of the house takes its bit along.
    uint8_t bits = 0;
    for (const auto& [item, bit] : kPieces)
      if (house.FindFurniture(item) != 0) bits |= bit;
    me.FurnitureEffectBits = bits;
    me.FurnitureBitsCached = true;
  }
  return me.FurnitureEffectBits;
}

// A snapshot for one filling of the tree; it does not follow later changes. Effects and jobs are
// numbered 1 to 5, index 0 is left alone, and a place without a job keeps its initial product.
TMakingTimeState LiveMakingTimeState() {
  TMakingTimeState state;
  const player::TPlayer* me = CraftingPlayer();
  state.Hourglass = me && (me->HourglassSlots & kHourglassBit) != 0;
  seams::HousingUtensils& utensils = base::Service<seams::HousingUtensils>();
  seams::Hud& hud = base::Service<seams::Hud>();
  for (int32_t i = 1; i <= 5; ++i) {
    state.EffectOn[static_cast<size_t>(i)] = hud.IsEffectOn(i);
    if (const auto job = utensils.MakingJobAt(i)) state.JobProduct[static_cast<size_t>(i)] = job->ProductId;
  }
  state.FurnitureBits = HomeFurnitureBits();
  return state;
}

// Any of the three windows may not have been built, and those already hidden are left alone.
void HideMakingWindows() {
  for (widgets::TQo_GrBasic* w :
       std::initializer_list<widgets::TQo_GrBasic*>{MakeThingForm(), MakeThingInfoForm(), NpcMakeForm()})
    if (w && w->Visible) w->Hide();
}

TWy_MakeThingForm::TWy_MakeThingForm() {
  Name = "TWy_MakeThingForm";
  widgets::SetUpCentredForm(*this, {.Picture = "Form_MakeThing_1", .W = kMakingFormW, .H = kMakingFormH});
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kMakingFormW - 88) / 2 + 4, 428, 88, 25);
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_S_1", 265, 24, 17, 17);
  for (widgets::TQo_FixedButton* b : {CloseButton, SmallCloseButton}) b->OnClick = [this] { Hide(); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 255, 90, 17, 310, 1, 0, 0, 17, 310);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 11, 17);
  ScrollBar->SetCapSizes(7, 13);
  ScrollBar->SetVertical(1);
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_3", 255, 73, 17, 17);
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_3", 255, 400, 17, 17);
  Tree = new widgets::TWy_TreeList(this);
  Tree->Name = "TreeList";
  Tree->SetBounds(21, 77, 225, 338, kRecipeRowHeight, kRecipeRowGap);
  // The tree is tied to the bar here, so the bar has to be created first.
  Tree->SetScrollBar(ScrollBar);
  UpButton->OnClick = [this] { Tree->ScrollUp(); };
  DownButton->OnClick = [this] { Tree->ScrollDown(); };
  MinutePicture = widgets::LoadedPicture("Icon_Minute_1");
  // The window built last is the one MakeThingForm() returns. The destructor compares first, so
  // destroying an older one does not lose the newer.
  g_makingForm = this;
}

TWy_MakeThingForm::~TWy_MakeThingForm() {
  if (g_makingForm == this) g_makingForm = nullptr;
}

void TWy_MakeThingForm::Show() {
  widgets::TQo_Form::Show();
  Tree->Clear();
}

void TWy_MakeThingForm::Paint() { widgets::TQo_Form::Paint(); }

// Checked on every frame, because the player can leave the house or become occupied while the
// window is open.
void TWy_MakeThingForm::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  if (!InHouseAndFree()) return HideMakingWindows();
  widgets::TQo_Form::FramePass(device);
}

void TWy_MakeThingForm::FillRecipeTree(std::span<const uint16_t> utensils) {
  Tree->Clear();
  const gamedb::TGameTables* tables = CraftingTables();
  if (!tables) return;
  // Tried again here in case the picture could not be loaded when the window was built.
  if (MinutePicture < 0) MinutePicture = widgets::LoadedPicture("Icon_Minute_1");
  const TRecipeTree tree = BuildRecipeTree(tables->Item, tables->Compound2, utensils, LiveMakingTimeState(),
                                           [](uint16_t u) { return TWy_MakeThingInfoForm::ExtraCount(u, true); });
  // A window with no recipe to offer closes instead of standing empty.
  if (!tree.AnyRows) return Hide();
  for (const TRecipeNode& node : tree.Nodes) {
    widgets::TImgListRow head;
    head.TextCells[1] = TextCell(node.Name, 20, 115, kUtensilColour);
    const int32_t index = Tree->AddNode(head, 1, 0, 0, 0);
    // Index 0 is taken as a failed insertion. The tree is then emptied, so a half-filled list is
    // not left on show.
    if (index == 0) return (void)Tree->Clear();
    widgets::TWy_TreeLine* parent = Tree->Root->Child(index);
    for (const TRecipeLine& line : node.Lines) {
      widgets::TImgListRow r;
      r.TextCells[1] = TextCell(line.Name, 39, 115, kWhite);
      r.TextCells[2] = TextCell(ThreeWide(line.Minutes), 154, 35, kWhite);
      // RecipeRowClick reads the row number back from this cell, so its index and plain decimal
      // form must match what is expected there.
      r.TextCells[3] = TextCell(std::to_string(line.Row), 0, 0, kWhite);
      r.TextCells[3].Visible = 0;  // the hidden key: the recipe row
      // (Picture cell 1 is the tree's fold icon, hidden on a line without children.)
      widgets::TImgListPicCell& minute = r.PicCells[3];
      minute.Picture = MinutePicture;
      minute.PicWidth = minute.PicHeight = minute.AreaWidth = 17;
      minute.AreaHeight = kRecipeRowHeight;
      minute.OffsetX = 179;
      minute.VAlign = 3;
      r.PicCells[2] = FittedItemIcon(tables->Item, line.Product);
      const int32_t child = Tree->AddNode(r, 2, index, 0, 0);
      if (child == 0) return (void)Tree->Clear();
      // Only recipe lines get the click handler here; the utensil headings above them do not.
      if (widgets::TWy_TreeLine* made = parent ? parent->Child(child) : nullptr)
        made->OnClick = [this](widgets::TWy_TreeLine& l) { RecipeRowClick(l); };
    }
  }
  // With a single utensil there is nothing to choose between, so its recipes are opened at once.
  if (tree.Nodes.size() == 1)
    if (widgets::TWy_TreeLine* only = Tree->Root->Child(1)) only->Expand();
}

void TWy_MakeThingForm::RecipeRowClick(widgets::TWy_TreeLine& line) {
  const std::string& key = line.Row.TextCells[3].Text;
  // Only one to five digits pass, so std::stoi can neither throw nor overflow. Five digits can
  // still exceed 16 bits: 70000 gets this far and is stopped by the check after the conversion,
  // where the cast would have made it 4464.
  if (key.empty() || key.size() > 5 ||
      !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return;
  const int32_t row = std::stoi(key);
  if (row > 0xFFFF) return;
  RecipeRowClick(static_cast<uint16_t>(row));
}

void TWy_MakeThingForm::RecipeRowClick(uint16_t row) {
  // Reset before any return, so a click that ends early does not leave the tool of the previous
  // recipe behind.
  ToolPlace = ToolIndex = 0;
  if (!InHouseAndFree()) return HideMakingWindows();
  // Handed over before the checks below, so the partner window holds this row even when the click
  // ends in a notice.
  if (TFNPC_MakeForm* partners = NpcMakeForm()) partners->RecipeRow = row;
  const gamedb::TGameTables* tables = CraftingTables();
  items::TItems* items = items::CurrentItems();
  player::TPlayer* me = CraftingPlayer();
  // Rows count from 1 up to and including Count(); 0 is no recipe.
  if (!tables || !items || !me || row == 0 || row > tables->Compound2.Count()) return;
  const gamedb::TTableFile& rows = tables->Compound2.Rows();
  const uint16_t product = rows.U16(row, CompoundOff::Product);
  // Tool 0 means the recipe needs none and ToolPlace stays 0. Otherwise the bag is searched first,
  // then the bank, the bookcase and the book desk, and the first find is kept in ToolPlace and
  // ToolIndex.
  if (const uint16_t tool = rows.U16(row, CompoundOff::Tool); tool != 0) {
    auto found = [&](TToolPlace place, int32_t index) {
      ToolPlace = static_cast<uint8_t>(place);
      ToolIndex = static_cast<uint8_t>(index);
    };
    if (const int32_t slot = items::NextItemSlot(*items, tool, 0); slot != 0) {
      found(TToolPlace::Bag, slot);
    } else if (const uint8_t bank = items->Bank.FindItemSlot(tool, false); bank != 0) {
      found(TToolPlace::Bank, bank);
    } else {
      // ToolPlace doubles as the stop sign: once a book matches, this loop ends and the one for
      // the desk does not start.
      for (int32_t i = 1; i <= kBookPlaces && ToolPlace == 0; ++i)
        if (me->BookcaseBooks[static_cast<size_t>(i)] == tool) found(TToolPlace::Bookcase, i);
      for (int32_t i = 1; i <= kBookPlaces && ToolPlace == 0; ++i)
        if (me->BookDeskBooks[static_cast<size_t>(i)] == tool) found(TToolPlace::BookDesk, i);
    }
    if (ToolPlace == 0) {
      // Only the part with the product name is cut, so the name of the needed tool appears in
      // full.
      const std::string text = base::CutForDisplay(base::Big5Text("製作") + tables->Item.NameOf(product), 18) +
                               base::Big5Text("需要") + "\" " + tables->Item.NameOf(tool) + "\" ";
      widgets::NoticeBoxes().ShowText(text, 2500);
      return;
    }
  }
  seams::Housing& house = base::Service<seams::Housing>();
  seams::HousingUtensils& utensils = base::Service<seams::HousingUtensils>();
  for (int32_t j = 1; j <= 5; ++j) {
    const std::optional<seams::HousingUtensils::MakingJob> job = utensils.MakingJobAt(j);
    // Looks for a job of the same product whose Active is 0; empty places and jobs with another
    // Active value are passed over. The first match ends the click, so the details window opens
    // only when there is none.
    if (!job || job->ProductId == 0 || job->Active != 0 || job->ProductId != product) continue;
    if (house.AbandonQuestionOpen()) return;
    // The answers to the question below carry no job number, so the job has to be selected before
    // it is asked.
    house.SelectMakingJob(j);
    // Applies where the utensil is itself the recipe's first material: with something standing on
    // it, the player is told to take that down and no question is asked.
    if (house.CurrentUtensilItem() != 0 && house.CurrentUtensilItem() == rows.U16(row, CompoundOff::MaterialItem(1)) &&
        house.FurnitureHasThingOnTop(house.CurrentUtensilRecord())) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("請先將上面的器具取下"), 2000);
      return;
    }
    // The first answer continues the job, the second does nothing, and the third leads to a
    // further question about abandoning it. None of them holds on to this window; Housing is
    // looked up when the answer comes.
    widgets::TalkBoxes().Ask3(
        base::CutForDisplay(base::Big5Text("要繼續製作") + tables->Item.NameOf(product), 24) + "? ",
        [] { base::Service<seams::Housing>().ContinueMaking(); }, [] {},
        [] { base::Service<seams::Housing>().AskAbandonMaking(); }, "btn_Abort_1");
    return;
  }
  if (TWy_MakeThingInfoForm* info = MakeThingInfoForm()) {
    // The recipe is set before the window is shown, so it does not open on the previous one.
    info->ShowRecipe(row);
    info->Show();
  }
}

}  // namespace crafting
