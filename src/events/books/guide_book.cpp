/*
 * Shows a full-screen book of maps, two at a time, from which the player can teleport or send a
 * request for a map. OpenGuideBook stores the bag slot of the teleport item, or 0 for none, and
 * ItemSlot then decides the path: with an item TeleportClick goes straight to Teleport, without
 * one it first asks about the cost. ProgramState takes a snapshot of the player and
 * TeleportRefused judges it. LoadPage fetches the pictures that DrawContent later draws by the
 * same indices. Hide undoes what Open set: HUD, reading flag and bag marks.
 */
#include "events/books/guide_book.h"

#include <cstdio>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_lines.h"
#include "events/event_manage.h"
#include "gamedb/characters/mark_table.h"
#include "gamedb/items/item_table.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/bag_busy.h"
#include "items/bag/carried_items.h"
#include "items/bag/thing_manage.h"
#include "items/item_entries.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/text/text_writer.h"
#include "net/messages/player/feature_messages.h"
#include "platform/files/files.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/minigames.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/widget_state.h"

namespace events {
namespace {

TfirstBookForm* g_book = nullptr;

constexpr uint16_t kBeginnerMark = 13001;
constexpr uint16_t kTeleportItems[] = {34227, 34255};
// First argument of SendGuideChoice: RequestClick sends 129, Teleport sends 134 with a bag slot
// and 137 without an item.
constexpr uint8_t kRequest = 129, kItemTeleport = 134, kTeleport = 137;
constexpr TPoint kBackgroundAt{-25, -41};
constexpr TColor kTextColour = 0xFFFFFF;
constexpr uint8_t kBookBusy = 19;  // the bag cell of the teleport item that opened the book

// Map m's items in elements 1..10; the maps not listed here hold none.
std::array<std::array<uint16_t, 11>, 27> MakeMapItems() {
  // Zero means no item, so short rows need no length: row 3 names five items and its elements 6 to
  // 10 stay 0, which DrawContent skips.
  std::array<std::array<uint16_t, 11>, 27> rows{};
  rows[1] = {0, 44001, 44004, 44006, 45001, 46001, 40001, 40002, 40003, 40022, 40014};
  rows[3] = {0, 60002, 44005, 44002, 44001, 42019};
  rows[21] = {0, 37221, 37120, 37083, 37040};
  return rows;
}
const std::array<std::array<uint16_t, 11>, 27> kMapItems = MakeMapItems();

void GuideBookNotice(const std::string& utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

std::string TwoDigits(int n) {
  // The format pads to two digits: 3 becomes 03 and 12 stays 12. Picture names and page labels
  // both rely on it.
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

int32_t Picture(media::TQo_CachePicDB& pictures, const std::string& name) {
  // Asks the cache first and loads on a miss. The second lookup can still be negative if the load
  // brought nothing in.
  int32_t index = pictures.GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(pictures, name, 0, 0, 1);
    index = pictures.GetPicIndex(name);
  }
  return index;
}

TGuideState ProgramState() {
  TGuideState state;
  const player::TPlayer* me = player::LocalPlayer();
  const TEventManage* events = EventManage();
  if (!me) return state;
  const gamedb::TFSceneData* scenes = events && events->Context().Scenes ? events->Context().Scenes() : nullptr;
  const gamedb::TFMark* marks = events && events->Context().Marks ? events->Context().Marks() : nullptr;
  state.NoTeleportScene = scenes && gamedb::IsNoTeleportScene(*scenes, me->SceneNo);
  state.MiniGameOrPending = base::Service<seams::MiniGames>().MiniGameRunning() || me->ItemUseLocked;
  state.Stall = me->StallOpen();
  state.Vehicle = me->VehicleState == 2;
  state.Gathering = me->AutoGathering != 0;
  state.Fight = me->FightState != 0;
  state.AutoAttack = me->AutoPlay.On;
  state.Team = me->TeamState != 0;
  if (marks) {
    // Two steps lead to the answer: the mark id gives a table record, the record gives the key,
    // and the player's digit under that key must be non-zero. Record 0 or key 0 means not done.
    const uint16_t record = marks->IndexOf(kBeginnerMark);
    const uint16_t key = record ? marks->Rows().U16(record, gamedb::MarkOffset::Key) : 0;
    state.BeginnerDone = key != 0 && me->GetMarkDigit(key) != 0;
  }
  // The slot's item is read at the moment of asking, so an item moved away since the book opened
  // shows up here.
  if (const TfirstBookForm* book = FirstBookForm(); book && book->ItemSlot != 0) {
    state.ItemInSlot = items::BagEntryAt(book->ItemSlot).ItemId;
    state.SlotUsable = items::BagSlotUsable(book->ItemSlot);
  }
  return state;
}

const gamedb::TFItem* ItemTable() {
  const TEventManage* events = EventManage();
  return events && events->Context().Items ? events->Context().Items() : nullptr;
}

std::string ItemName(uint16_t id) {
  const gamedb::TFItem* table = ItemTable();
  return table ? table->NameOf(id) : std::string();
}

std::string BeginnerName() {
  const TEventManage* events = EventManage();
  const gamedb::TFMark* marks = events && events->Context().Marks ? events->Context().Marks() : nullptr;
  return marks ? marks->NameOf(kBeginnerMark) : std::string();
}

}  // namespace

// Refuses on the first flag that matches, in table order, so with Vehicle and Fight both set the
// player sees just the vehicle message. On false, refusal is left untouched.
bool TeleportRefused(const TGuideState& state, const std::string& beginnerName, TGuideRefusal& refusal) {
  struct TCheck {
    bool TGuideState::*Flag;
    bool When;
    const char* Text;
    int32_t Ms;
  };
  static constexpr TCheck kChecks[] = {
      {&TGuideState::NoTeleportScene, true, "此場景不可使用", 2000},
      {&TGuideState::MiniGameOrPending, true, "", 0},
      {&TGuideState::Stall, true, "擺攤中，取消動作", 2000},
      {&TGuideState::Vehicle, true, "請先取消交通工具", 1500},
      {&TGuideState::Gathering, true, "自動採集中，取消動作", 1500},
      {&TGuideState::Fight, true, "戰鬥中無法使用", 1500},
      {&TGuideState::AutoAttack, true, "自動攻擊中，動作取消", 1500},
      {&TGuideState::Team, true, "組隊中，動作取消", 1500},
  };
  for (const TCheck& check : kChecks) {
    if (state.*check.Flag != check.When) continue;
    // An empty text marks a silent refusal, as with MiniGameOrPending; Teleport then shows no
    // notice.
    refusal = {*check.Text ? base::Big5Text(check.Text) : std::string(), check.Ms};
    return true;
  }
  // Tested last and outside the table, because its text is put together from a name known at run
  // time.
  if (!state.BeginnerDone) {
    // The mark's name (Big5) between the two halves.
    refusal = {base::Big5Text("未完成任務[ ") + beginnerName + base::Big5Text(" ]無法執行功能"), 1500};
    return true;
  }
  return false;
}

// Turns lines of the form number,name into names[k], where k is the place in lines and not the
// number: "5,Harbour" at index 3 becomes names[3] with number 5 and name Harbour. badLine is 0
// when no line was rejected.
std::array<TGuideName, 27> ReadGuideNames(std::string_view text, int32_t& badLine) {
  std::array<TGuideName, 27> names{};
  badLine = 0;
  const std::vector<std::string_view> lines = base::ReadLnLines(text);
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    const size_t comma = line.find(',');
    // A missing comma, text that is no number and a negative number all end up below 0 and fail
    // the same test.
    const int32_t number = comma == std::string_view::npos ? -1 : base::StrToIntDef(line.substr(0, comma), -1);
    if (k > 26 || comma == 0 || number < 0) {
      // Reading stops at the first bad line; names taken before it are kept and the later elements
      // stay empty.
      badLine = static_cast<int32_t>(k);
      names[0] = {};
      break;
    }
    names[k] = {number, std::string(line.substr(comma + 1))};
  }
  return names;
}

TfirstBookForm* FirstBookForm() { return g_book; }

void OpenGuideBook(uint8_t itemSlot) {
  TfirstBookForm* book = FirstBookForm();
  if (!book) return;
  // A slot above 50 is treated as no item. Set before Open, which marks the slot busy.
  book->ItemSlot = itemSlot <= 50 ? itemSlot : 0;
  book->Open();
}

const std::array<uint16_t, 11>& TfirstBookForm::MapItems(int map) {
  // A map outside 0..26 gets row 0, which holds zeros, so callers need no range check.
  return kMapItems[static_cast<size_t>(map >= 0 && map <= 26 ? map : 0)];
}

TfirstBookForm::TfirstBookForm() {
  Name = "TfirstBookForm";
  SetPicture("frist001", 0, 0, 800, 600, 0, 0, 0, 0, 0);
  Visible = 0;
  Draggable = 0;
  // The whole screen is the book's, its see-through middle too.
  PixelHitTest = 0;
  ItemIcons.fill(-1);
  PageNames = {base::Big5Text("無"), base::Big5Text("無"), base::Big5Text("無")};
  // Called at each teleport click for a fresh state; the callers fall back to a default
  // TGuideState if it is empty.
  State = ProgramState;
  CloseButton = widgets::PictureButton(this, "Btn_BookClose", W - 52, 47, 22, 22);
  UpButton = widgets::PictureButton(this, "Btn_BookUp", 300, 517, 67, 26);
  DownButton = widgets::PictureButton(this, "Btn_BookDown", 424, 517, 67, 26);
  LowerCloseButton = widgets::PictureButton(this, "Btn_BookClose1", 372, 517, 45, 26);
  JumpButtons = {widgets::PictureButton(this, "Btn_BookJump", 280, 275, 78, 26),
                 widgets::PictureButton(this, "Btn_BookJump", 617, 275, 78, 26)};
  LeaveButtons = {widgets::PictureButton(this, "Btn_BookLeave", 200, 275, 78, 26),
                  widgets::PictureButton(this, "Btn_BookLeave", 537, 275, 78, 26)};
  for (widgets::TQo_FixedButton* b : {CloseButton, LowerCloseButton}) b->OnClick = [this] { Hide(); };
  UpButton->OnClick = [this] { PageUp(); };
  DownButton->OnClick = [this] { PageDown(); };
  for (size_t side = 0; side < 2; ++side) {
    // side is captured by value, since the loop variable is gone when the click comes.
    JumpButtons[side]->OnClick = [this, side] { TeleportClick(side == 1); };
    LeaveButtons[side]->OnClick = [this, side] { RequestClick(side == 1); };
    JumpButtons[side]->Visible = LeaveButtons[side]->Visible = 0;
  }
  if (const TEventManage* events = EventManage(); events && events->Context().Files)
    if (const platform::FileSystem* files = events->Context().Files()) LoadNames(*files);
  // The latest window built takes the pointer; the destructor clears it just when it still points
  // to that window.
  g_book = this;
}

TfirstBookForm::~TfirstBookForm() {
  if (g_book == this) g_book = nullptr;
}

void TfirstBookForm::LoadNames(const platform::FileSystem& files) {
  const auto bytes = files.ReadAll("\\txt\\GuideName.txt");
  if (!bytes) return;
  int32_t bad = 0;
  // Names read before a bad line are used even so; the notice gives that line's index.
  GuideNames = ReadGuideNames(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), bad);
  if (bad != 0)
    widgets::NoticeBoxes().ShowText(base::Big5Text("不可使用不雅文字命名") + std::to_string(bad) +
                                        base::Big5Text("不可使用已經存在於遊戲中的重複名稱"),
                                    2000);
}

void TfirstBookForm::Open() {
  base::Service<seams::Hud>().ShowMainHud(2);
  Show();
  if (player::TPlayer* me = player::LocalPlayer()) me->SeatedOrReading = true;
  bookOpen_ = 1;
  Page = 1;
  if (media::TQo_CachePicDB* pictures = widgets::PictureDatabase()) {
    BackgroundPicture = pictures->IndexOfJpg("FirstBookForm");
    if (BackgroundPicture < 0) {
      media::LoadPicture(*pictures, "FirstBookForm", 1, 0, 1);
      BackgroundPicture = pictures->IndexOfJpg("FirstBookForm");
    }
  }
  UpButton->Visible = 0;
  DownButton->Visible = LowerCloseButton->Visible = 1;
  if (ItemSlot != 0) items::SetBagBusy(ItemSlot, kBookBusy);
  SetPageNames();
  LoadPage();
}

void TfirstBookForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // A second Hide stops here, so it does not touch the HUD or the reading flag for a book that is
  // not open.
  if (bookOpen_ == 0) return;
  if (bookOpen_ == 1) base::Service<seams::Hud>().ShowMainHud(1);
  bookOpen_ = 0;
  if (player::TPlayer* me = player::LocalPlayer()) me->SeatedOrReading = false;
  ItemSlot = 0;
  // Searches the whole bag by mark value, because Teleport zeroes ItemSlot before it calls Hide
  // and the slot number is gone by then.
  for (int32_t cell = 1; cell <= items::kBagSlots; ++cell)
    if (items::BagBusy(cell) == kBookBusy) items::SetBagBusy(cell, 0);
  PageNames = {base::Big5Text("無"), base::Big5Text("無"), base::Big5Text("無")};
}

void TfirstBookForm::SetPageNames() {
  PageNames = {base::Big5Text("無"), base::Big5Text("無"), base::Big5Text("無")};
  for (int side = 1; side <= 2; ++side) {
    const std::string& name = GuideNames[static_cast<size_t>(side == 1 ? LeftMap() : RightMap())].Name;
    if (!name.empty()) PageNames[static_cast<size_t>(side)] = name;
  }
}

void TfirstBookForm::PageUp() {
  if (Page <= 1) return;
  --Page;
  if (Page == 1) UpButton->Visible = 0;
  SetPageNames();
  DownButton->Visible = 1;
  LoadPage();
}

void TfirstBookForm::PageDown() {
  if (Page >= kPages) return;
  ++Page;
  if (Page == kPages) DownButton->Visible = 0;
  UpButton->Visible = 1;
  SetPageNames();
  LoadPage();
}

void TfirstBookForm::LoadPage() {
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  if (!pictures) return;
  const int maps[2] = {LeftMap(), RightMap()};
  for (size_t side = 0; side < 2; ++side) {
    // Elements 0 and 1 take the left and right Map_ pictures, 2 and 3 the matching Map_n ones: map
    // 5 on the right fills 1 with Map_05 and 3 with Map_n05.
    PagePictures[side] = Picture(*pictures, "Map_" + TwoDigits(maps[side]));
    PagePictures[side + 2] = Picture(*pictures, "Map_n" + TwoDigits(maps[side]));
    const std::array<uint16_t, 11>& row = MapItems(maps[side]);
    for (size_t i = 1; i <= kItemsPerMap; ++i) {
      const uint16_t id = row[i];
      const gamedb::TFItem* table = ItemTable();
      // Left icons come first, then the right ones: the third item on the right is at kItemsPerMap
      // + 2, and DrawContent must use the same formula. Empty places are written as -1 so that no
      // icon of the former page remains.
      ItemIcons[side * kItemsPerMap + i - 1] = id == 0 || !table ? -1 : table->IconOf(id, *pictures);
    }
  }
  ItemFramePicture = Picture(*pictures, "firstItem");
}

void TfirstBookForm::MouseMove(uint8_t Shift, int32_t AX, int32_t AY) {
  widgets::TQo_FixedForm::MouseMove(Shift, AX, AY);
  // Hides all four first, so buttons appear just on the side under the mouse: AX 399 is left, 400
  // is right.
  for (size_t side = 0; side < 2; ++side) JumpButtons[side]->Visible = LeaveButtons[side]->Visible = 0;
  const size_t side = AX >= 400 ? 1 : 0;
  JumpButtons[side]->Visible = 1;
  if (ItemSlot == 0) LeaveButtons[side]->Visible = 1;
}

void TfirstBookForm::TeleportClick(bool right) {
  TargetMap = right ? RightMap() : LeftMap();
  if (ItemSlot != 0) return Teleport();
  const TGuideState state = State ? State() : TGuideState{};
  // Checked before the question, so nobody confirms a cost that Teleport would then refuse for
  // this reason. The other conditions wait until the answer.
  if (!state.BeginnerDone) return GuideBookNotice("初心者任務尚未完成無法使用", 1500);
  widgets::TalkBoxes().Ask(
      base::Big5Text("瞬移需要花費點數1點，請問確定嗎?"), [this] { Teleport(); }, [this] { TargetMap = 0; });
}

void TfirstBookForm::Teleport() {
  // Taken again, as the player's state may have changed while the question was open.
  const TGuideState state = State ? State() : TGuideState{};
  TGuideRefusal refusal;
  if (TeleportRefused(state, BeginnerName(), refusal)) {
    if (!refusal.Text.empty()) widgets::NoticeBoxes().ShowText(refusal.Text, refusal.Ms);
    return;
  }
  if (ItemSlot != 0) {
    // Catches an item swapped since the book was opened, and leaves without a message.
    if (state.ItemInSlot != kTeleportItems[0] && state.ItemInSlot != kTeleportItems[1]) return;
    if (state.SlotUsable) {
      // Two raw bytes, not digits: slot 7 and map 12 give the bytes 7 and 12.
      RequestText = std::string{static_cast<char>(ItemSlot), static_cast<char>(TargetMap)};
      net::SendGuideChoice(kItemTeleport, TargetMap, ItemSlot);
      ItemSlot = 0;
      Hide();
    } else {
      GuideBookNotice("物品鎖定中,無法執行操作", 2000);
      ItemSlot = 0;
    }
    return;
  }
  net::SendGuideChoice(kTeleport, TargetMap, 0);
  Hide();
}

void TfirstBookForm::RequestClick(bool right) {
  TargetMap = right ? RightMap() : LeftMap();
  if (TargetMap == 0) return;
  net::SendGuideChoice(kRequest, TargetMap, 0);
  Hide();
  TargetMap = 0;
}

void TfirstBookForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  // The labels show map numbers, not Page: map 3 is drawn as P03.
  media::TextWriter.TextOut(at.X + 77, at.Y + 523, 0, kTextColour, 0, 256, 18, "P" + TwoDigits(LeftMap()), nullptr, 0,
                            0);
  media::TextWriter.TextOut(at.X + 677, at.Y + 523, 0, kTextColour, 0, 256, 18, "P" + TwoDigits(RightMap()), nullptr, 0,
                            0);
}

void TfirstBookForm::DrawContent() {
  media::TQo_CachePicDB* pictures = widgets::PictureDatabase();
  if (!pictures || !Visible) return;
  const TPoint at = GetScreenPos();
  // Placed at fixed coordinates, while everything below is offset by the form's screen position.
  pictures->DrawJpgGrid(BackgroundPicture, kBackgroundAt.X, kBackgroundAt.Y, 0);
  const int32_t mapX[2] = {125, 465}, titleX[2] = {160, 501};
  const int32_t columns[2][2] = {{80, 228}, {415, 560}};
  const int maps[2] = {LeftMap(), RightMap()};
  for (size_t side = 0; side < 2; ++side) {
    pictures->DrawClipped(PagePictures[side], at.X + mapX[side], at.Y + 130, {0, 0, 200, 136}, 1, 0);
    pictures->DrawClipped(PagePictures[side + 2], at.X + titleX[side], at.Y + 85, {0, 0, 123, 25}, 1, 0);
    const std::array<uint16_t, 11>& row = MapItems(maps[side]);
    for (size_t i = 1; i <= kItemsPerMap; ++i) {
      if (row[i] == 0) continue;
      // Items run across two columns: item 4 has r = 1 and column 1, so on the left page it sits
      // at x 228, y 345 from the form's corner.
      const int32_t r = static_cast<int32_t>((i - 1) / 2);
      const int32_t x = at.X + columns[side][(i - 1) % 2], y = at.Y + 305 + 40 * r;
      // The frame goes first so that the icon lies on top of it.
      pictures->DrawClipped(ItemFramePicture, x, y, {0, 0, 36, 36}, 1, 0);
      pictures->DrawClipped(ItemIcons[side * kItemsPerMap + i - 1], x, y, {0, 0, 31, 31}, 1, 0);
      media::TextWriter.TextOutSmall(x + 40, y + 10, 0, kTextColour, 0, 180, 16, ItemName(row[i]), nullptr, 0);
    }
  }
}

}  // namespace events
