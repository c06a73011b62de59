/*
 * Runs a two-player gomoku game at one of sixteen tables: a hall where seats and stakes are
 * chosen, then a board for the player's own table. Server messages enter through HandleMessage and
 * change the tables, seats, board and clock; Draw reads that state each frame and shows the board
 * while Playing is set, the hall otherwise. Clicks mostly send requests, and a stone appears only
 * when the server's board message comes back. The game, the hall window and the stake window are
 * separate objects that find each other through the three pointers below, so callbacks check these
 * for null before use.
 */
#include "minigames/table/gobang_game.h"

#include <cmath>
#include <string>

#include "actors/dress/look_pattern.h"
#include "actors/figures/window_figures.h"
#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/semantics.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/framework/game_start_form.h"
#include "minigames/framework/sport_clock.h"
#include "minigames/table_common.h"
#include "net/message_groups.h"
#include "net/messages/minigames/minigame_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace minigames::gobang {

namespace {

// Each pointer is set at the end of its object's construction or close to it, and cleared by the
// destructor only if it still points to that object, so the late end of an old instance does not
// erase a newer one.
TGobang* game = nullptr;
TGobangForm* hall = nullptr;
TAnteForm* ante = nullptr;

// Now() counts in days, so a difference is multiplied by this to give seconds.
constexpr double kSecondsPerDay = 86400.0;
constexpr int32_t kMoveSeconds = 10;
constexpr uint32_t kJoinRefusedMs = 1300;
constexpr int32_t kNoticeMs = 1200;
constexpr uint8_t kSeat1Row = 52, kSeat2Row = 48, kPortraitRow = 2;
// The cut length for names from the player list, counted in bytes and not in characters.
constexpr int32_t kNameBytes = 17;
// The stake field's texts, right-aligned in six places.
constexpr const char* kStakeFields[5] = {"     0", "  1000", "  5000", " 10000", "100000"};

seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }

// Yields 0 when there is no local player. An empty seat is also 0, so callers that could confuse
// the two test the seat for 0 first.
uint32_t OwnId() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? static_cast<uint32_t>(me->Id) : 0;
}

int32_t Gold() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->Gold : 0;
}

double Now() { return TableNow(); }

// A label's number; 0 for an empty or unreadable one.
int32_t LabelNumber(const std::string& text) {
  // The stake fields are padded on the left, so the blanks are skipped before the conversion: "
  // 1000" is read from its third character and gives 1000.
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? 0 : base::StrToIntDef(text.substr(start), 0);
}

widgets::TQo_Editor* Label(widgets::TQo_GrBasic* parent, int32_t x, int32_t y, TColor colour, const std::string& text,
                           bool visible) {
  auto* label = new widgets::TQo_Editor(parent);
  label->SetPicture("", x, y, 180, 24, 0, 0, 0, 0, 0);
  label->Color = colour;
  label->ReadOnly = 1;
  label->SetText(text);
  label->Visible = visible ? 1 : 0;
  return label;
}

// A picture button as wide as its picture and a third of its height.
widgets::TQo_FixedButton* StateButton(widgets::TQo_GrBasic* parent, const char* picture, int32_t x, int32_t y) {
  const int32_t index = GamePicture(picture);
  return widgets::PictureButton(parent, picture, x, y, PictureWidth(index), PictureHeight(index) / 3);
}

// Calls SetVisible only on a real change, because the draw code runs through these widgets every
// frame. A null widget is accepted.
void SetShown(widgets::TQo_GrBasic* widget, bool shown) {
  if (widget && (widget->Visible != 0) != shown) widget->SetVisible(shown ? 1 : 0);
}

// The hall writes its labels every frame: converted once, and written only
// when they change.
std::string SeatLabel(const actors::THuman& figure, uint32_t seatId) {
  static const std::string player = base::Big5Text("玩家:"), waiting = base::Big5Text("玩家:等待中");
  return seatId != 0 ? player + figure.Name : waiting;
}

void SetLabel(widgets::TQo_Editor& label, const std::string& text) {
  if (label.Text != text) label.SetText(text);
}

// A large JPEG background: the archives first, then the "Pic\" folder.
int32_t Background(const char* name) {
  // A grid that GameGrid already knows is used as it is. Otherwise the picture is loaded from disk
  // and looked up again by name; without a picture database the result is -1.
  const int32_t grid = GameGrid(name);
  if (grid >= 0) return grid;
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return -1;
  db->LoadJpgGrid(Shell().ProgramDir() + "Pic\\", name);
  return db->IndexOfJpg(name);
}

}  // namespace

TGobang* Game() { return game; }
TGobangForm* Hall() { return hall; }
TAnteForm* Ante() { return ante; }

// ---- the game

TGobang::TGobang() {
  HallGrid = Background("GameHall");
  BoardGrid = Background("Gobang_BG2");
  White = GamePicture("Gobang_W");
  Black = GamePicture("Gobang_B");
  White2 = GamePicture("Gobang_W2");
  Black2 = GamePicture("Gobang_B2");
  InPlayMark = GamePicture("Gobang_S");
  TurnMark = GamePicture("Gobang_N");
  SecondBar = GamePicture("Icon_SecondBar_1");
  TimerBar = GamePicture("Icon_TimerBar");
  Money = GamePicture("GdMoney2");
  // One entry more than the number of players: slots 1 to kCachedPlayers are searched, and slot 0
  // takes the overflow that FindHumanSlot reports.
  Cache.reserve(kCachedPlayers + 1);
  for (int i = 0; i <= kCachedPlayers; ++i) Cache.push_back(std::make_unique<actors::THuman>(-1));
  for (auto& seat : Seats)
    for (auto& figure : seat) figure = std::make_unique<actors::THuman>(-1);
  game = this;
  // The login screens' volume mode. Only the mode is kept: the program leaves
  // the system's wave-out volume alone, and the mixer has no volume of its own
  // for it (modes 1 and 2 ask the same 80 per cent).
  Shell().SetSystemVolume(1);
  PauseFrame();
  media::PlayMusic(Shell().ProgramDir() + "sound\\BGM0036.wav", false);
}

TGobang::~TGobang() {
  if (game == this) game = nullptr;
  if (TGobangForm* window = Hall()) window->SetVisible(0);
  if (TAnteForm* stake = Ante()) stake->SetVisible(0);
  // The opponent's portrait points at a figure owned by this game's Seats, so the hall must drop
  // it before those figures are destroyed with the game.
  if (hall) hall->OpponentPortrait = nullptr;
}

// Tables are numbered from 1, and element 0 of the array stands unused. Message handlers pass
// table numbers straight from the server, so this range check is what keeps a wrong number from
// indexing outside the array; it throws instead of returning.
TGobangTable& TGobang::Table(int32_t n) {
  if (n < 1 || n > kTables) throw RangeFault("gomoku table " + std::to_string(n) + " outside 1..16");
  return Tables[static_cast<std::size_t>(n)];
}

actors::THuman& TGobang::SeatFigure(int32_t table, int32_t seat) {
  // Called only for its range check, which throws before the table number is used as an index
  // below.
  Table(table);
  if (seat != 1 && seat != 2) throw RangeFault("gomoku seat " + std::to_string(seat) + " outside 1..2");
  return *Seats[static_cast<std::size_t>(seat - 1)][static_cast<std::size_t>(table)];
}

// Returns the slot that holds the id or the first empty one, whichever comes first. This relies on
// slots being filled from the front without gaps. When the cache is full and the id is new, the
// result is 0, the spare slot.
int32_t TGobang::FindHumanSlot(uint32_t id) const {
  for (int32_t slot = 1; slot <= kCachedPlayers; ++slot) {
    const int32_t cached = Cache[static_cast<std::size_t>(slot)]->Id;
    if (cached == 0 || static_cast<uint32_t>(cached) == id) return slot;
  }
  return 0;
}

// Searches from slot 1, so a player who landed in the overflow slot 0 is not found. Id 0 is turned
// away first because it would match an empty slot.
actors::THuman* TGobang::FindHuman(uint32_t id) const {
  if (id == 0) return nullptr;
  for (int32_t slot = 1; slot <= kCachedPlayers; ++slot)
    if (static_cast<uint32_t>(Cache[static_cast<std::size_t>(slot)]->Id) == id)
      return Cache[static_cast<std::size_t>(slot)].get();
  return nullptr;
}

void TGobang::StartPlay() {
  net::FConnect().SendMsg(net::MsgMiniGame, 11, 1);
  if (TGobangForm* window = Hall()) window->Show();
}

void TGobang::Leave() {
  if (TGobangForm* window = Hall()) window->LeaveGame();
}

// Clears the board, clock and result but leaves the seats and table flags, which follow the
// server's messages. Setting Playing to 0 is what makes the next Draw return to the hall.
void TGobang::ResetRound() {
  for (auto& column : Board) column.fill(0);
  ClockStart = 0;
  BeepCounter = 0;
  LastClicked = 0;
  Playing = 0;
  GameOver = 0;
  ResultText.clear();
  WinLine = {};
}

void TGobang::SendReady() { net::FConnect().SendMsg(net::MsgMiniGame, 11, 4); }

// Copies the look from the local player or from the cached player list. For an id that is not in
// the cache the figure stays untouched, so its Id remains 0 and DrawHall tries again on a later
// frame, once the list may have arrived.
void TGobang::Dress(actors::THuman& figure, uint32_t id) {
  if (id == OwnId()) {
    figure.CopyLocalPlayerLook();
  } else if (const actors::THuman* cached = FindHuman(id)) {
    figure.Assign(*cached);
  } else {
    return;
  }
  // Equipment slot 3 is emptied on every seated figure, here as well as in the list reader and in
  // RevSeatTaken.
  figure.MainEquip[3].ItemId = 0;
}

// Entries have variable length: a four-byte id, a length byte with the name, then 24 fixed bytes.
// The first entry starts at byte 5, after the count. A known player's slot is overwritten, so a
// repeated list refreshes the cache and does not duplicate it.
void TGobang::ReadPlayerList(const net::BodyReader& body) {
  const uint16_t count = body.U16(3);
  if (count > 255) {
    platform::LogWarning("gomoku hall list of " + std::to_string(count) + " players ignored");
    return;
  }
  std::size_t at = 5;
  for (uint16_t n = 0; n < count; ++n) {
    const uint32_t id = body.U32(at);
    const std::string name = body.LenText(at + 4);
    // Moves on by the id, the length byte and the full name as sent: a name of 6 bytes moves the
    // cursor by 11. The cut below shortens only the stored copy; using its length here would
    // misplace every following field.
    at += 5 + name.size();
    actors::THuman& human = *Cache[static_cast<std::size_t>(FindHumanSlot(id))];
    human.Id = static_cast<int32_t>(id);
    human.Name = base::CutForWire(name, kNameBytes);
    human.Kind = 2;
    human.BodyKind = body.U8(at);
    human.LookNo = body.U8(at + 1);
    constexpr int kEquipSlots[] = {1, 2, 0, 4, 5, 6};  // the third word is not read
    for (int k = 0; k < 6; ++k)
      if (kEquipSlots[k] != 0)
        human.MainEquip[static_cast<std::size_t>(kEquipSlots[k])].ItemId = body.U16(at + 2 + 2 * k);
    human.MainEquip[3].ItemId = 0;
    const int32_t look1 = body.I32(at + 14), look5 = body.I32(at + 18);
    human.SecondLookNo = body.U8(at + 22);
    human.ExtraLookNo = body.U8(at + 23);
    at += 24;
    // The pattern is reset first because the slot may hold an earlier player's look. The two
    // packed looks are then spread over it, and the equipment comes last so that it can override
    // them.
    human.LookPattern.fill(4);
    actors::SeparatePatt(human.LookPattern, look1, 1, 255);
    actors::SeparatePatt(human.LookPattern, look5, 5, 255);
    human.FigureFlag = 1;
    // Items are applied to the look only for body kinds 1 to 4; for another kind the figure keeps
    // the plain pattern.
    if (human.BodyKind >= 1 && human.BodyKind <= 4)
      for (std::size_t slot = 1; slot <= 6; ++slot) {
        const uint16_t item = human.MainEquip[slot].ItemId;
        if (item != 0) actors::SplitItemLook(human.LookPattern, item, human.BodyKind, actors::ItemKindOf(item));
      }
  }
}

// The message names the table, the seat and the player. For the own player it also sets the side,
// which is the seat number and later the stone colour, and whose turn is first: seat 1 begins, so
// seat 2 starts out waiting.
void TGobang::RevSeatTaken(const net::BodyReader& body) {
  const int32_t t = body.U8(3), s = body.U8(4);
  const uint32_t p = body.U32(5);
  TGobangTable& table = Table(t);
  actors::THuman& figure = SeatFigure(t, s);
  table.InPlay = 0;
  (s == 1 ? table.Seat1 : table.Seat2) = p;
  if (p == OwnId()) {
    figure.CopyLocalPlayerLook();
    figure.MainEquip[3].ItemId = 0;
    table.Waiting = s == 1 ? 0 : 1;
    table.OwnSide = static_cast<uint8_t>(s);
    if (TGobangForm* window = Hall()) window->OwnTable = static_cast<uint8_t>(t);
  } else {
    Dress(figure, p);
  }
  // Only the player who was already seated is asked. With the own player in seat 1 and a message
  // for seat 2, other is the own id and the question appears; the newcomer sees the opponent's id
  // here and gets none.
  const uint32_t other = s == 1 ? table.Seat2 : table.Seat1;
  if (other != 0 && other == OwnId())
    widgets::TalkBoxes().Ask(
        base::Big5Text("要開始遊戲嗎?"),
        [] {
          if (TGobang* running = Game()) running->SendReady();
        },
        [] {
          if (TGobangForm* window = Hall()) window->BackToHall();
        });
}

void TGobang::RevSeatFreed(const net::BodyReader& body) {
  const int32_t t = body.U8(3), s = body.U8(4);
  TGobangTable& table = Table(t);
  actors::THuman& figure = SeatFigure(t, s);
  table.InPlay = 0;
  // Must run before the figure's Id is cleared, since that Id is how the own seat is recognised.
  if (figure.Id != 0 && static_cast<uint32_t>(figure.Id) == OwnId())
    if (TGobangForm* window = Hall()) window->OwnTable = 0;
  figure.Id = 0;
  (s == 1 ? table.Seat1 : table.Seat2) = 0;
}

void TGobang::RevStart(const net::BodyReader& body) {
  const int32_t t = body.U8(3);
  Table(t).InPlay = 1;
  TGobangForm* window = Hall();
  // The start of another table only sets its mark in the hall; the board, portraits and clock
  // belong to the own table.
  if (!window || window->OwnTable != t) return;
  window->SetupPortraits();
  Playing = 1;
  window->ShowJoinButtons(false);
  ClockStart = Now();
}

void TGobang::RevBoard(const net::BodyReader& body) {
  const uint8_t kind = body.U8(3), colour = body.U8(4);
  TGobangForm* window = Hall();
  switch (kind) {
    case 1: {
      // Only a move needs the sixth byte. The other kinds get by with fewer, so the length is
      // tested here and not for the whole message.
      if (body.Size() < 6) return;
      const uint8_t point = body.U8(5);
      // A point packs the column in the high four bits and the row in the low four, both from 0,
      // while the board counts from 1. Point 114 is 7 * 16 + 2, so it lands in column 8, row 3.
      Board[(point >> 4) + 1u][(point & 0x0F) + 1u] = colour;
      media::PlaySoundEffect(Shell().ProgramDir() + "Sound\\wav0154.wav");
      if (window && window->OwnTable != 0) {
        TGobangTable& own = Table(window->OwnTable);
        // The server's echo of the own stone keeps the player waiting; a stone of the other colour
        // passes the turn over and arms the countdown beeps from 2 seconds.
        if (colour == own.OwnSide) {
          own.Waiting = 1;
        } else {
          own.Waiting = 0;
          BeepCounter = 2;
        }
      }
      ClockStart = Now();
      return;
    }
    case 2:
      // The winning points stand in bytes 5 to 9. A shorter message fills fewer entries, and those
      // left at zero are skipped when the line blinks.
      for (std::size_t k = 1; k <= 5 && 4 + k < body.Size(); ++k) {
        const uint8_t point = body.U8(4 + k);
        WinLine[k] = {(point >> 4) + 1, (point & 0x0F) + 1};
      }
      GameOverTime = Stamp();
      GameOver = 1;
      if (colour == 0)
        ResultText = "Draw Game";
      else if (window && window->OwnTable != 0 && colour == Table(window->OwnTable).OwnSide)
        ResultText = "You Win ";
      else
        ResultText = "You Lose";
      return;
    case 3:
      TableNotice("對手離開了!", kNoticeMs);
      if (window) window->BackToHall();
      return;
    default:
      return;
  }
}

void TGobang::HandleMessage(const net::BodyReader& body) {
  if (body.Size() < 3) return;
  const uint8_t kind = body.U8(2);
  const TSportManage* manager = SportManage();
  const bool running = manager && manager->GameId != 0;
  switch (kind) {
    case 1:
      return ReadPlayerList(body);
    case 2:
    case 7: {
      const int32_t t = body.U8(3);
      const uint8_t code = body.U8(4);
      // Throws for a table outside the range before the number is used to index the labels.
      Table(t);
      if (code > 4) return;
      if (TGobangForm* window = Hall())
        window->Labels[static_cast<std::size_t>(t)].Stake->SetText(std::to_string(kStakes[code]));
      return;
    }
    case 3:
      if (running) RevSeatTaken(body);
      return;
    case 4:
      if (running) RevSeatFreed(body);
      return;
    case 5:
      return RevStart(body);
    case 6:
      return RevBoard(body);
    default:
      return;
  }
}

void TGobang::MouseDown(uint8_t button, uint8_t /*shift*/, int32_t x, int32_t y) {
  const TGobangForm* window = Hall();
  if (!Playing || button != 0 || !window || window->OwnTable == 0) return;
  TGobangTable& own = Table(window->OwnTable);
  // A click counts only on the own turn.
  if (own.Waiting) return;
  if (x < kBoardX || x > kBoardX + kPointStep * kBoardSize - 1 || y < kBoardY ||
      y > kBoardY + kPointStep * kBoardSize - 1)
    return;
  // Integer division turns the pixel into a cell, from 1 to kBoardSize; the check above has ruled
  // out negative offsets. LastClicked then packs the cell in the form RevBoard unpacks: column 8,
  // row 3 gives 114.
  const int32_t i = (x - kBoardX) / kPointStep + 1, j = (y - kBoardY) / kPointStep + 1;
  LastClicked = static_cast<uint8_t>((i - 1) * 16 + (j - 1));
  if (Board[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] != 0) return;
  // Set before the move goes out, so a second click is ignored until the server answers. The board
  // is not touched here; RevBoard places the stone.
  own.Waiting = 1;
  net::SendGobangMove(LastClicked);
}

void TGobang::Draw() {
  TGobangForm* window = Hall();
  if (!window) return;
  // Comes before the choice of picture, so an open stake window is kept in front or hidden on
  // every frame.
  window->KeepStakeWindow();
  if (Playing) {
    SetShown(window->LeaveButton, false);
    SetShown(window->BackButton, true);
    SetShown(window->OwnName, true);
    SetShown(window->OpponentName, true);
    DrawBoard();
  } else {
    SetShown(window->BackButton, false);
    SetShown(window->LeaveButton, true);
    SetShown(window->OwnName, false);
    SetShown(window->OpponentName, false);
    DrawHall();
  }
}

void TGobang::DrawHall() {
  TGobangForm& window = *Hall();
  DrawGameGrid(HallGrid, 0, 0);
  for (int32_t n = 1; n <= kTables; ++n) {
    // Four tables to a row: table 7 gives column 2, row 1, so its in-play mark stands at 2 * 173 +
    // 65 = 411 and 137 + 50 = 187.
    const int32_t c = (n - 1) % 4, r = (n - 1) / 4;
    const TGobangTable& table = Tables[static_cast<std::size_t>(n)];
    if (table.InPlay) DrawPicture(InPlayMark, c * 173 + 65, r * 137 + 50);
    struct TSeatPlace {
      uint32_t Id;
      int32_t X, Y;
      uint8_t Row;
    };
    const TSeatPlace places[2] = {{table.Seat1, c * 173 + 67, r * 137 + 86, kSeat1Row},
                                  {table.Seat2, c * 173 + 166, r * 137 + 74, kSeat2Row}};
    for (int seat = 1; seat <= 2; ++seat) {
      const TSeatPlace& place = places[seat - 1];
      actors::THuman& figure = SeatFigure(n, seat);
      // Fills in a figure whose seat was taken before its player was known. Once dressed, the
      // figure has an Id and is not copied again.
      if (figure.Id == 0 && place.Id != 0) Dress(figure, place.Id);
      // Placed anew each frame, because SetupPortraits moves the opponent's seat figure to the
      // board's portrait position.
      PlaceFigure(figure, place.X, place.Y);
      SetFigureRow(figure, place.Row);
      if (figure.Id != 0 && !table.InPlay) DrawFigure(figure);
    }
    const bool full = table.Seat1 != 0 && table.Seat2 != 0;
    SetShown(window.JoinButtons[static_cast<std::size_t>(n)], !full && !window.JoinRefused);
    TGobangForm::TTableLabels& labels = window.Labels[static_cast<std::size_t>(n)];
    if (table.Seat1 == 0 && table.Seat2 == 0) {
      SetShown(labels.Empty, true);
      SetShown(labels.Stake, false);
      SetShown(labels.Seat1, false);
      SetShown(labels.Seat2, false);
      continue;
    }
    SetShown(labels.Empty, false);
    SetShown(labels.Seat1, true);
    SetShown(labels.Seat2, true);
    SetLabel(*labels.Seat1, SeatLabel(SeatFigure(n, 1), table.Seat1));
    SetLabel(*labels.Seat2, SeatLabel(SeatFigure(n, 2), table.Seat2));
    if (!table.InPlay) DrawPicture(Money, c * 173 + 73, r * 137 + 84);
    SetShown(labels.Stake, !table.InPlay);
  }
}

void TGobang::DrawBoard() {
  TGobangForm& window = *Hall();
  // Clearing the flag makes KeepStakeWindow hide the stake window on the next frame, so it cannot
  // stay open over a running game.
  window.StakeWindowOpen = 0;
  DrawGameGrid(BoardGrid, 0, 0);
  window.ShowJoinButtons(false);
  for (int32_t n = 1; n <= kTables; ++n) {
    TGobangForm::TTableLabels& labels = window.Labels[static_cast<std::size_t>(n)];
    for (widgets::TQo_Editor* label : {labels.Stake, labels.Empty, labels.Seat1, labels.Seat2}) SetShown(label, false);
  }
  for (int32_t i = 1; i <= kBoardSize; ++i)
    for (int32_t j = 1; j <= kBoardSize; ++j) {
      const uint8_t v = Board[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      // Only 1 and 2 have a stone picture. The values 3 and 4, which BlinkWinLine uses for hidden
      // stones, fall to -1 like an empty point.
      const int32_t stone = v == 1 ? Black : v == 2 ? White : -1;
      DrawPicture(stone, kBoardX + kPointStep * (i - 1), kBoardY + kPointStep * (j - 1));
    }
  const TGobangTable* own = window.OwnTable != 0 ? &Table(window.OwnTable) : nullptr;
  const uint8_t side = own ? own->OwnSide : 0;
  if (side == 1 || side == 2) {
    if (own->Waiting)
      DrawPicture(TurnMark, 586, 113);
    else
      DrawPicture(TurnMark, 585, 260);
    DrawPicture(side == 1 ? Black2 : White2, 552, 363);
    DrawPicture(side == 1 ? White2 : Black2, 552, 81);
  } else if (!OpponentLeft) {
    OpponentLeft = 1;
    TableNotice("對手離開了!", kNoticeMs);
  }
  // The clock runs only until the game is decided; after that the time since the result steers the
  // display.
  if (!GameOver) return DrawClock();
  const uint32_t since = NowTick() - GameOverTime;
  // The winning line stays still for half a second, then is hidden and shown in turn every 500 ms
  // up to 3000 ms. From there to 5000 ms it stays visible with the result text over it.
  if (since <= 500) return;
  if (since <= 1000) return BlinkWinLine(true);
  if (since <= 1500) return BlinkWinLine(false);
  if (since <= 2000) return BlinkWinLine(true);
  if (since <= 2500) return BlinkWinLine(false);
  if (since <= 3000) return BlinkWinLine(true);
  if (since <= 5000) {
    // Cleared while the result is on the screen so that the notice after 5000 ms can come up,
    // once, since showing it sets the flag again.
    OpponentLeft = 0;
    BlinkWinLine(false);
    DrawGameWord(311, 248, ResultText, 60);
    return;
  }
  if (!OpponentLeft) {
    OpponentLeft = 1;
    TableNotice("對手離開了!", kNoticeMs);
  }
}

void TGobang::BlinkWinLine(bool hide) {
  // The first winning point stands for the whole line. After a draw without points it is still
  // zero, fails the range check and nothing blinks.
  const auto [i1, j1] = WinLine[1];
  if (i1 < 1 || i1 > kBoardSize || j1 < 1 || j1 > kBoardSize) return;
  const uint8_t first = Board[static_cast<std::size_t>(i1)][static_cast<std::size_t>(j1)];
  const bool shown = first == 1 || first == 2;
  // Runs every frame, but the stones may be flipped only once per phase; flipping when the line
  // already has the wanted state would make it flicker.
  if (hide != shown) return;
  // 1 and 4, 2 and 3 swap: a hidden stone keeps its colour.
  for (std::size_t k = 1; k <= 5; ++k) {
    const auto [i, j] = WinLine[k];
    if (i < 1 || i > kBoardSize || j < 1 || j > kBoardSize) continue;
    uint8_t& v = Board[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    v = static_cast<uint8_t>(5 - v);
  }
}

void TGobang::DrawClock() {
  DrawPicture(TimerBar, 547, 495);
  if (ClockStart == 0) return;
  // Rounded up, so the full ten bars show at the start and, after 7.5 seconds, ceil(2.5) leaves 3.
  int32_t left = static_cast<int32_t>(std::ceil(kMoveSeconds - (Now() - ClockStart) * kSecondsPerDay));
  if (left <= 0) {
    left = 0;
    // Stops the clock at zero. The next frames return early above, so the last beep sounds once.
    ClockStart = 0;
  }
  const TGobangForm* window = Hall();
  const bool waiting = window && window->OwnTable != 0 && Table(window->OwnTable).Waiting;
  // Beeps once at each of 2, 1 and 0 seconds left, on the own turn only. After each beep the
  // counter drops to the next second; at 0 it is set to 3 and lowered at once, which leaves it at
  // 2 for the next countdown.
  if (!waiting && left == BeepCounter) {
    media::PlaySoundEffect("sound\\wav0145.wav");
    if (BeepCounter == 0) BeepCounter = 3;
    --BeepCounter;
  }
  for (int32_t k = 0; k < left; ++k) DrawPicture(SecondBar, 553 + 16 * k, 514);
}

// ---- the hall's window

TGobangForm::TGobangForm() {
  Name = "TGobangForm";
  SetPos(80, 60);
  SetSize(640, 480);
  Visible = 0;
  Draggable = 0;
  BackButton = StateButton(this, "Btn_ExitGuest_1", 643, 474);
  BackButton->SetHint(base::Big5Text("回大廳"));
  BackButton->Visible = 0;
  BackButton->OnMouseDown = [this] { BackToHallClicked(); };
  LeaveButton = StateButton(this, "btn_Gobang_Exit", 633, 454);
  LeaveButton->SetHint(base::Big5Text("離開"));
  LeaveButton->OnMouseDown = [this] { LeaveGame(); };
  for (int32_t n = 1; n <= kTables; ++n) {
    const int32_t c = (n - 1) % 4, r = (n - 1) / 4;
    widgets::TQo_FixedButton* join = StateButton(this, "btn_Gobang_T", c * 174 + 4, r * 137 - 11);
    // The tag carries the table number to the shared click handler.
    join->Tag = n;
    join->OnMouseDownTag = [this](int32_t tag) { TableClicked(tag); };
    JoinButtons[static_cast<std::size_t>(n)] = join;
    TTableLabels& labels = Labels[static_cast<std::size_t>(n)];
    labels.Stake = Label(this, c * 173 + 23, r * 137 + 29, kYellow, "0", false);
    labels.Empty = Label(this, c * 173 - 23, r * 137 + 60, kCyan, base::Big5Text("尚未有玩家開桌"), true);
    labels.Seat1 = Label(this, c * 173 - 29, r * 137 + 53, kCyan, "", false);
    labels.Seat2 = Label(this, c * 173 - 29, r * 137 + 70, kCyan, "", false);
  }
  OwnName = Label(this, 514, 309, kCyan, "", false);
  OpponentName = Label(this, 513, 25, kCyan, "", false);
  OwnPortrait = std::make_unique<actors::THuman>(-2);
  ownAnte_ = std::make_unique<TAnteForm>();
  // A plain pointer to the stake window that stays usable after SetHandler has given up ownership.
  Ante = ownAnte_.get();
  hall = this;
}

TGobangForm::~TGobangForm() {
  if (hall == this) hall = nullptr;
}

void TGobangForm::SetHandler(widgets::TQo_UIHandler* handler) {
  widgets::TQo_Form::SetHandler(handler);
  // The form owns the stake window until a handler appears, then releases it to that handler. As
  // the owning pointer is empty afterwards, a second call does not register the window twice.
  if (handler && ownAnte_) handler->Register(ownAnte_.release());
}

void TGobangForm::ShowJoinButtons(bool shown) {
  for (int32_t n = 1; n <= kTables; ++n) SetShown(JoinButtons[static_cast<std::size_t>(n)], shown);
}

void TGobangForm::KeepStakeWindow() {
  if (!Ante) return;
  if (!StakeWindowOpen) return SetShown(Ante, false);
  // A click on a join button brings the hall up: the open stake window goes
  // back over it.
  const bool underHall = Handler && Handler->IndexOf(Ante) < Handler->IndexOf(this);
  if (!Ante->Visible || underHall) Ante->Show();
}

void TGobangForm::Paint() {
  widgets::TQo_Form::Paint();
  // Ends the pause after a refused join; until then DrawHall keeps the join buttons hidden.
  if (JoinRefused && Passed(JoinRefusedTime, kJoinRefusedMs)) JoinRefused = 0;
  const TGobang* running = Game();
  if (!running || !running->Playing) return;
  actors::DrawHumanFigure(*OwnPortrait, 1, true);
  SetLabel(*OwnName, OwnPortrait->Name);
  if (OpponentPortrait) {
    actors::DrawHumanFigure(*OpponentPortrait, 1, true);
    SetLabel(*OpponentName, OpponentPortrait->Name);
  }
}

// The checks run in order: a stake above the player's gold is refused, an open stake window is
// closed by the click, and only then is the table chosen. A table where someone else sits is
// joined directly; an empty one first opens the stake window, and Confirm takes the seat request
// from there.
void TGobangForm::TableClicked(int32_t n) {
  TGobang* running = Game();
  if (!running || n < 1 || n > kTables) return;
  if (LabelNumber(Labels[static_cast<std::size_t>(n)].Stake->Text) > Gold()) {
    JoinRefused = 1;
    JoinRefusedTime = Stamp();
    if (Ante) Ante->RefuseGold();
    return;
  }
  if (Ante) Ante->StakeField->SetText(kStakeFields[0]);
  if (StakeWindowOpen) {
    StakeWindowOpen = 0;
    return;
  }
  if (running->Playing) return;
  ChosenTable = static_cast<uint8_t>(n);
  const TGobangTable& table = running->Table(n);
  const uint32_t me = OwnId();
  if ((table.Seat1 != 0 && table.Seat1 != me) || (table.Seat2 != 0 && table.Seat2 != me)) {
    OwnTable = static_cast<uint8_t>(n);
    net::SendStake(OwnTable, static_cast<uint32_t>(table.StakeCode));
    return;
  }
  StakeWindowOpen = 1;
}

void TGobangForm::BackToHallClicked() {
  // Without a table there is no stake to lose, so the text is empty and the player returns without
  // a question.
  const std::string stake = OwnTable != 0 ? Labels[OwnTable].Stake->Text : std::string();
  if (stake.empty()) return BackToHall();
  const char* question = LabelNumber(stake) > 0 ? "現在離開會損失籌碼哦！\r確定要回大廳嗎？" : "確定要回大廳嗎？";
  widgets::TalkBoxes().Ask(
      base::Big5Text(question),
      [] {
        if (TGobangForm* window = Hall()) window->BackToHall();
      },
      [] {});  // no keeps the player at the table; the box shows its button only with a handler
}

void TGobangForm::BackToHall() {
  // Done before the message is sent: the board is left at once, without waiting for the server to
  // free the seat.
  if (TGobang* running = Game()) running->ResetRound();
  net::FConnect().SendMsg(net::MsgMiniGame, 11, 6);
  SetShown(BackButton, false);
  SetShown(LeaveButton, true);
  ShowJoinButtons(true);
}

void TGobangForm::LeaveGame() {
  PauseFrame();
  media::StopMusic();
  if (TSportManage* manager = SportManage()) manager->ReportResult(0);
  if (KP_GameStartForm* start = GameStartForm()) start->Hide();
  Hide();
  if (Ante) Ante->Hide();
  SetVisible(0);
  net::FConnect().SendMsg(net::MsgMiniGame, 11, 2);
}

void TGobangForm::SetupPortraits() {
  OwnPortrait->CopyLocalPlayerLook();
  PlaceFigure(*OwnPortrait, 638, 315);
  SetFigureRow(*OwnPortrait, kPortraitRow);
  // Dropped first, so that the early return below leaves no portrait of an earlier opponent.
  OpponentPortrait = nullptr;
  TGobang* running = Game();
  if (!running || OwnTable == 0) return;
  actors::THuman& first = running->SeatFigure(OwnTable, 1);
  const bool firstIsMe = first.Id != 0 && static_cast<uint32_t>(first.Id) == OwnId();
  // The opponent is whichever seat is not the own one. The pointer goes to the game's own seat
  // figure, not to a copy, so later changes to that seat show in the portrait.
  OpponentPortrait = firstIsMe ? &running->SeatFigure(OwnTable, 2) : &first;
  PlaceFigure(*OpponentPortrait, 638, 168);
  SetFigureRow(*OpponentPortrait, kPortraitRow);
}

// ---- the stake window

TAnteForm::TAnteForm() {
  Name = "TAnteForm";
  widgets::SetUpForm(*this, {.Picture = "Form_Ante", .W = 283, .H = 173}, {230, 260});
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", W - 50, 25, 17, 17);
  CloseButton->OnClick = [this] { Close(); };
  StakeField = Label(this, 188, 98, kWhite, kStakeFields[0], true);
  StakeField->SetSize(60, 20);
  auto button = [this](const char* picture, int32_t x, int32_t y, const char* caption) {
    auto* b = new widgets::TQo_Button(this);
    b->SetPicture(picture, x, y, 56, 20, 1, 0, 0, 56, 20);
    if (caption) b->SetCaption(base::Big5Text(caption));
    return b;
  };
  OkButton = button("btn_Ok_1", 75, 133, "確認");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = button("btn_Cancel_1", 151, 133, "關閉");
  CancelButton->OnClick = [this] { Close(); };
  constexpr TPoint kAmountAt[5] = {{37, 63}, {114, 63}, {191, 63}, {37, 98}, {114, 98}};
  for (int code = 0; code < 5; ++code) {
    const std::string picture = "btn_Gobang_A" + std::to_string(code);
    AmountButtons[static_cast<std::size_t>(code)] =
        button(picture.c_str(), kAmountAt[code].X, kAmountAt[code].Y, nullptr);
    // The button's index is the stake code, captured by value because the loop variable is gone
    // when the click comes.
    AmountButtons[static_cast<std::size_t>(code)]->OnClick = [this, code] { SetAmount(code); };
  }
  MoneyIcon = new widgets::TQo_panel(this);
  MoneyIcon->SetPicture("GdMoney2", 31, 34, 32, 32, 0, 0, 0, 32, 32);
  MoneyIcon->HoverHighlight = 0;
  ante = this;
}

TAnteForm::~TAnteForm() {
  if (ante == this) ante = nullptr;
}

void TAnteForm::Paint() {
  widgets::TQo_Form::Paint();
  const TPoint at = GetScreenPos();
  const std::string gold = std::to_string(Gold());
  // The width follows the number of digits at 8 pixels each plus 8 spare: 12500 gets 48.
  media::TextWriter.TextOut(at.X + 62, at.Y + 45, 0, kWhite, 0, 8 * static_cast<int32_t>(gold.size()) + 8, 16, gold,
                            nullptr, 0, 0);
}

void TAnteForm::SetAmount(int code) {
  if (code < 0 || code > 4) return;
  // The same code indexes the stake values and the field texts, so the two arrays must keep the
  // same order.
  if (Gold() < kStakes[code]) return RefuseGold();
  StakeField->SetText(kStakeFields[code]);
}

void TAnteForm::RefuseGold() { TableNotice("你身上金錢不足喔!", kNoticeMs); }

void TAnteForm::Close() {
  // Hiding alone would not last: while this flag is set, KeepStakeWindow shows the window again on
  // the next frame.
  if (TGobangForm* window = Hall()) window->StakeWindowOpen = 0;
  Hide();
}

void TAnteForm::Confirm() {
  TGobangForm* window = Hall();
  TGobang* running = Game();
  const int32_t value = LabelNumber(StakeField->Text);
  // An amount out of range is replaced in the field and nothing is sent; the player has to confirm
  // again.
  if (value >= 100001) return StakeField->SetText(kStakeFields[4]);
  if (value < 0) return StakeField->SetText("0");
  if (!window || !running || window->ChosenTable == 0) return;
  // The table becomes the own one before the server has answered, because the stake message and
  // the later start message both go by this number.
  window->OwnTable = window->ChosenTable;
  TGobangTable& table = running->Table(window->OwnTable);
  for (int code = 0; code < 5; ++code)
    if (value == kStakes[code]) table.StakeCode = code;
  window->StakeWindowOpen = 0;
  Hide();
  net::SendStake(window->OwnTable, static_cast<uint32_t>(table.StakeCode));
}

void Register(TSportManage& manager) {
  manager.SetMaker(
      kGameId, [](const net::MiniGameStart&) -> std::unique_ptr<TSportGame> { return std::make_unique<TGobang>(); });
}

}  // namespace minigames::gobang
