/*
 * Gives the arcade machines their common ground: reads on the item table and the carried bag, Big5
 * texts built from them, the question and notice boxes, and the steps that open and close a
 * machine. It keeps no state of its own; the tables, bag, boxes and manager are fetched at the
 * time of the call. Item and bag reads answer with an empty text, 0 or -1 when their source is
 * absent. A payment usually runs from AskPayChoice through AskOn to a machine's own pay method,
 * and FinishMachine ends the game.
 */
#include "minigames/arcade/arcade_common.h"

#include <string>
#include <utility>

#include "actors/figures/talk_person.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/text_cut.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/raster/fills.h"
#include "media/sound/music.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/sport_clock.h"
#include "minigames/sport_manage.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/widget_state.h"

namespace minigames::arcade {

namespace {

// Points into the game tables and is null while there are none, so RecordOf and ItemIcon test it
// before use.
const gamedb::TFItem* ItemTable() {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? &tables->Item : nullptr;
}

// The record of a known item, 0 otherwise.
uint16_t RecordOf(uint16_t id) {
  const gamedb::TFItem* table = ItemTable();
  return table && id != 0 ? table->IndexOf(id) : 0;
}

}  // namespace

// The 0 for an unpaid or points try can be passed on as it is: TokenCount answers 0 for item 0.
uint16_t TokenOf(uint8_t payMode) { return payMode == kPayToken1 ? kToken1 : payMode == kPayToken2 ? kToken2 : 0; }

int32_t TokenCount(uint16_t item) {
  items::TItems* all = items::CurrentItems();
  return all && item != 0 ? items::CountItem(*all, item) : 0;
}

bool CarriesTokens() { return TokenCount(kToken1) + TokenCount(kToken2) > 0; }

int32_t FreeBagCells() {
  items::TItems* all = items::CurrentItems();
  return all ? items::CountFreeBagCells(*all) : 0;
}

bool ItemKnown(uint16_t id) { return RecordOf(id) != 0; }

std::string ItemName(uint16_t id) {
  // A record other than 0 proves that the table exists, so ItemTable() needs no second null test
  // here or in the two readers below.
  const uint16_t record = RecordOf(id);
  return record ? ItemTable()->Rows().Text(record, gamedb::ItemOffset::Name) : std::string();
}

std::string ItemDescription(uint16_t id) {
  const uint16_t record = RecordOf(id);
  return record ? ItemTable()->Rows().Text(record, gamedb::ItemOffset::Description) : std::string();
}

uint8_t ItemLevel(uint16_t id) {
  const uint16_t record = RecordOf(id);
  return record ? ItemTable()->Rows().U8(record, gamedb::ItemOffset::Level) : 0;
}

int32_t ItemIcon(uint16_t id) {
  const gamedb::TFItem* table = ItemTable();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // The id is looked up first, so IconOf is asked only about items the table holds.
  return table && db && RecordOf(id) ? table->IconOf(id, *db) : -1;
}

std::optional<uint16_t> PrizeItemId(uint32_t id, const char* machine) {
  // The bound keeps the cast from wrapping: 65535 still passes, while 65541 would otherwise turn
  // into item 5.
  if (id <= 0xFFFF) return static_cast<uint16_t>(id);
  platform::LogWarning(std::string(machine) + " prize item " + std::to_string(id) + " dropped: no such item id");
  return std::nullopt;
}

// The cuts never end in half a character, also where the record's own name
// field left a lead byte dangling.
std::string BracketedName(uint16_t id) { return "[ " + base::CutForWire(ItemName(id), 14) + " ]"; }

std::string ObtainedText(const std::string& name) {
  // The opening takes 7 bytes in Big5, so the cut at 21 leaves 14 for the name; the closing
  // bracket and mark add 3, which makes 24. Cutting before the closing part is added keeps a long
  // name from pushing it off the end.
  return base::CutForWire(base::CutForWire(base::Big5Text("得到  [") + name, 21) + base::Big5Text("]！"), 24);
}

std::string SocketHint(uint16_t id) {
  // Each item level counts for two points, so a level 5 item is announced with 10. An unknown id
  // yields an empty name and 0.
  return ItemName(id) + base::Big5Text(": 鑲在裝備上可以增強裝備屬性") + Decimal(2 * ItemLevel(id)) +
         base::Big5Text("點的能力");
}

std::string Decimal(int64_t value) { return std::to_string(value); }

std::string PointsLeft(int32_t points) { return base::Big5Text("剩餘點數:") + Decimal(points); }

std::string TokensLeft(uint16_t item) {
  return base::Big5Text("剩餘代幣數:") + Decimal(TokenCount(item)) + base::Big5Text("個");
}

void MidNotice(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowSecondText(big5, ms); }

void AskOn(Dialogue which, const std::string& big5, uint8_t modal, std::function<void()> onOk,
           std::function<void()> onCancel, bool dialogOnlyOff) {
  // A missing box means that neither handler ever runs, so a caller must not change its state in
  // expectation of an answer.
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(which);
  if (!box) {
    platform::LogWarning("arcade question dropped: its box is not made");
    return;
  }
  if (dialogOnlyOff) box->SetDialogOnly(0);
  // The box shows a button only for a handler: a Cancel that does nothing
  // still lets the player decline.
  if (!onCancel) onCancel = [] {};
  box->Ask(big5, modal, std::move(onOk), std::move(onCancel), 0);
}

void AskPayChoice(std::function<void(int32_t)> onChoose, std::function<void()> onClose, uint8_t indent) {
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(Dialogue::Ask);
  if (!box) {
    platform::LogWarning("arcade payment choice dropped: its box is not made");
    return;
  }
  box->SetDialogOnly(0);
  // The speaker is set only when a local player exists; the question itself is asked either way.
  if (player::TPlayer* me = player::LocalPlayer()) {
    const seams::TTalkPerson speaker = actors::TalkPersonOf(*me, 1);
    box->SetSpeaker(&speaker, 1, 1);
  }
  box->AskChoice(
      base::Big5Text("要用那種方式進行呢？"), base::Big5Text("點數\r遊樂代幣\r歡樂代幣"),
      [onChoose = std::move(onChoose)](int32_t line, int32_t) {
        if (onChoose) onChoose(line);
      },
      std::move(onClose), 0, indent);
}

bool AskBoxShown() {
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(Dialogue::Ask);
  return box && box->Visible;
}

void ClearBackBuffer() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  // Without a usable surface there is no pixel memory to fill, so the call does nothing.
  if (!db || !db->DXDraw.Usable()) return;
  const media::TDrawTarget& t = db->DXDraw;
  media::FillRectRaw16(t.Width, t.Height, t.Pixels, t.Pitch, 0, 0, 0, {0, 0, t.Width, t.Height});
}

widgets::TQo_FixedButton* SetUpMachineWindow(widgets::TQo_Form& window, const char* className, int32_t w, int32_t h,
                                             TPoint exitAt, std::function<void()> onPress) {
  window.Name = className;
  widgets::SetUpForm(window, {.Picture = "", .W = w, .H = h}, {230, 30});
  window.SetBorders(75, 90, 53, 80);
  widgets::TQo_FixedButton* exit = GameButton(&window, "Hunting_Exit_Btn", exitAt.X, exitAt.Y, 57, 26);
  exit->Tag = 6;
  exit->SetHint(base::Big5Text("離開"));
  // The handler is bound to the mouse going down, not to a completed click.
  exit->OnMouseDown = std::move(onPress);
  return exit;
}

void PlayMachineMusic() { media::PlayMusic("sound\\BGM0019.wav", false); }

void FinishMachine(uint8_t result) {
  // The result is reported last, after the pause and once the music is off. Without a manager
  // those two still happen and nothing is reported.
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(result);
}

}  // namespace minigames::arcade
