/*
 * Runs the watermelon contest's window from the server's messages: open and close, the question,
 * the result, the ranking and the contestants' names. A question fills the shared talk box and
 * starts the clock that painting turns into a countdown; a result is judged against the lives held
 * so far, then replaces them. The player answers by standing in an area, so no answer is sent from
 * here. The talk box belongs to the window manager and may be absent, so the contest's own state
 * is kept up without it.
 */
#include "minigames/table/water_melon_game.h"

#include <string>

#include "actors/dress/equip_layers.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "media/effects/effect_objects.h"
#include "media/effects/number_sprites.h"
#include "media/sound/sound_system.h"
#include "media/text/text_writer.h"
#include "minigames/framework/game_drawing.h"
#include "minigames/framework/game_figures.h"
#include "minigames/table_common.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/shell.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/lists/select_text.h"
#include "widgets/ui_handler.h"

namespace minigames {

namespace {

TWaterMelonGame* waterMelonGameCurrent = nullptr;

constexpr std::size_t kFirstPartBytes = 35;
constexpr int32_t kLineBytes = 56;
constexpr int32_t kBoxLineBytes = 64;
constexpr int32_t kBoxLeft = 125;
constexpr int32_t kWaterMelonGameLifeShapeBase[5] = {0, 2641, 3641, 4641, 5641};
// The action row and the action of the player's reaction: a life lost, else kept or won.
constexpr uint8_t kLostRow = 27, kLostAction = 26, kKeptRow = 58, kKeptAction = 54;
constexpr std::string_view kMelonHides[] = {"TQo_HotKeyForm", "TWY_FuncBtnForm", "TQo_MainStatus"};
constexpr std::string_view kWaterMelonGameChatWindows[] = {"TQo_InputBar", "TTalkMsgForm"};

seams::MainForm& Shell() { return base::Service<seams::MainForm>(); }

// The small life figure is the player's bust (shape 4641 + look on body 3,
// 5641 on body 4): it lives in the figure sets of the body, the older one
// below data level 2, as every bust is drawn.
const char* WaterMelonGameLifeSet(uint8_t kind) {
  const bool older = actors::SpriteWorld().DataLevel() < 2;
  if (kind == 3) return older ? "004f_01" : "004f";
  return older ? "005f_01" : "005f";
}
player::TPlayer* WaterMelonGameMe() { return player::LocalPlayer(); }

// The blanks to put before a text to centre it in 56 bytes: 20 bytes give 18, and 56 or more give
// none.
int32_t Centring(std::size_t length) {
  return length < static_cast<std::size_t>(kLineBytes) ? (kLineBytes - static_cast<int32_t>(length)) / 2 : 0;
}

std::string AnswerPair(const char* first, const std::string& a, const char* second, const std::string& b) {
  std::string line = first + a;
  // Padded so that the second answer starts at byte 35: a 9-byte label and a 6-byte answer get 20
  // blanks. A longer first part is not cut; the second follows it directly.
  if (line.size() < kFirstPartBytes) line.append(kFirstPartBytes - line.size(), ' ');
  return line + second + b;
}

}  // namespace

// Answers are numbered from 1, and entry 0 is not used. Lengths count bytes, not characters.
TMelonLines MelonLines(const std::string& question, const std::array<std::string, 5>& answers) {
  const std::string first = AnswerPair("     (1) ", answers[1], "(2) ", answers[2]);
  const std::string second = AnswerPair("     (3) ", answers[3], "(4) ", answers[4]);
  // The second line takes the first one's blanks, so (1) and (3), (2) and (4) stand in columns.
  const std::string lead(static_cast<std::size_t>(Centring(first.size())), ' ');
  const std::string around(static_cast<std::size_t>(Centring(question.size())), ' ');
  return {lead + first, lead + second, around + question + around};
}

TWaterMelonGame::TWaterMelonGame() {
  Name = "TWaterMelonGame";
  Visible = 0;
  TopPic = GamePicture("WaterMelonGame_Top");
  LifeFigure = std::make_unique<actors::THuman>(-2);
  waterMelonGameCurrent = this;
}

TWaterMelonGame::~TWaterMelonGame() {
  if (waterMelonGameCurrent == this) waterMelonGameCurrent = nullptr;
}

TWaterMelonGame* WaterMelonGame() { return waterMelonGameCurrent; }

// Searched for on each call instead of being kept, so no pointer outlives the box. The first box
// of that type is taken; without a manager there is none.
widgets::TZK_TalkMsgFormPlus_2* TWaterMelonGame::Box() const {
  if (!Handler) return nullptr;
  for (widgets::TQo_GrBasic* window : Handler->Registered)
    if (auto* box = dynamic_cast<widgets::TZK_TalkMsgFormPlus_2*>(window)) return box;
  return nullptr;
}

void TWaterMelonGame::ResetState() {
  Question.clear();
  Answers.fill({});
  QuestionStart = 0;
  BeepCount = 2;
  // The starting value the first result is compared with.
  Lives = 3;
  if (widgets::TZK_TalkMsgFormPlus_2* box = Box()) box->ChoiceList->Clear();
  Names.fill({});
  NameCount = 0;
}

void TWaterMelonGame::SetupFigure() {
  LifeFigure->CopyLocalPlayerLook();
  SetFigureRow(*LifeFigure, 2, 0);
  const player::TPlayer* me = WaterMelonGameMe();
  const uint8_t kind = me ? me->BodyKind : 0;
  // Body 3 with look 12 gives 4641 + 12 = 4653. A kind outside 1..4 adds no base and keeps the
  // index within the table.
  LifeShape = LifeFigure->LookNo + (kind >= 1 && kind <= 4 ? kWaterMelonGameLifeShapeBase[kind] : 0);
}

// The state is reset before the window shows, so nothing of an earlier contest is painted. The
// chat windows are shown last, after the rest has been put away.
void TWaterMelonGame::Open() {
  SetupFigure();
  ResetState();
  Show();
  LeaveStamp = 0;
  base::Service<seams::Hud>().CloseForMiniGame();
  for (std::string_view window : kMelonHides) Shell().HideWindow(window);
  for (std::string_view window : kWaterMelonGameChatWindows) Shell().ShowWindow(window);
}

// Local only: nothing is sent to the server. The box is hidden separately because it is not part
// of this window.
void TWaterMelonGame::Close() {
  ResetState();
  Hide();
  if (widgets::TZK_TalkMsgFormPlus_2* box = Box()) box->Hide();
  for (std::string_view window : {"TQo_MainStatus", "TQo_HotKeyForm", "TWY_FuncBtnForm"}) Shell().ShowWindow(window);
}

// Only the request goes out. The window stays until the server answers with its close message.
void TWaterMelonGame::Leave() { net::FConnect().SendMsg(net::MsgMiniGame, 10, 2); }

void TWaterMelonGame::RevQuestion(const net::BodyReader& body) {
  widgets::TZK_TalkMsgFormPlus_2* box = Box();
  if (box) box->ChoiceList->Clear();
  // Each text is read on its own: a question that ends early keeps what it brought.
  std::size_t at = 3;
  std::string* texts[] = {&Question, &Answers[1], &Answers[2], &Answers[3], &Answers[4]};
  for (std::string* text : texts) {
    try {
      *text = body.LenText(at);
      at += 1 + text->size();
    } catch (const RangeFault& fault) {
      platform::LogWarning(std::string("watermelon question cut short: ") + fault.what());
      // Once one text fails, the place of the next is unknown, so reading stops; what is there is
      // still shown.
      break;
    }
  }
  const TMelonLines lines = MelonLines(Question, Answers);
  if (box) {
    box->ChoiceList->AddLine(lines.First, "", "0");
    box->ChoiceList->AddLine(lines.Second, "", "0");
    // Display only: picking a line answers nothing, standing in an area does.
    box->ChoiceList->HoverHighlight = box->ChoiceList->FrameOnHover = box->ChoiceList->KeepHover = 0;
    box->SetDialogOnly(0);
    box->FixedPos = 1;
    box->SetPos(0, 0);
    box->SetHomeX(kBoxLeft);
    box->CharsPerLine = kBoxLineBytes;
    // Handlers that do nothing: the close one keeps the box's Close row under
    // the list, where the box draws its countdown (it hides the button).
    box->AskChoice(
        lines.Question, box->ChoiceList->GetText(), [](int32_t, int32_t) {}, [] {}, 1, 0);
    box->FixedPos = 0;
  }
  // Started even without a box, since the countdown runs from this moment.
  QuestionStart = TableNow();
}

// The old lives must stay in place until the sound and the pose are chosen: going from 3 to 2
// plays the loss sound and sets the lost pose, while an equal or higher count gives the kept pose.
void TWaterMelonGame::RevResult(const net::BodyReader& body) {
  const uint8_t correct = body.U8(3);
  const int32_t lives = body.U8(4);
  const std::string dir = Shell().ProgramDir();
  if (Lives > lives)
    media::PlaySoundEffect(dir + "Sound\\Wav1609.wav");
  else if (Lives == lives)
    media::PlaySoundEffect(dir + "Sound\\Wav1610.wav");
  else
    media::PlaySoundEffect(dir + "Sound\\Wav0150.wav");
  if (player::TPlayer* me = WaterMelonGameMe()) {
    // The walking target becomes the player's own position, so no walk goes on under the pose.
    me->TargetX = me->MapX;
    me->TargetY = me->MapY;
    const bool lost = Lives > lives;
    me->ActionRow = lost ? kLostRow : kKeptRow;
    me->Action = lost ? kLostAction : kKeptAction;
    // Played once, as a pose that is not held.
    me->PoseKeep = 0;
    me->PoseOn = 1;
  }
  Lives = lives;
  widgets::TZK_TalkMsgFormPlus_2* box = Box();
  if (box) box->ChoiceList->Clear();
  // Guards the index into the five answers below. 0 passes and shows the number with no answer
  // text.
  if (correct > 4) throw RangeFault("watermelon answer " + std::to_string(correct) + " outside 1..4");
  std::string text = base::Big5Text("正確答案為...(") + std::to_string(correct) + ")";
  if (correct != 0) text += Answers[correct];
  if (box) box->ShowText(text, 3000, 0, 0);
}

void TWaterMelonGame::RevMessage(const net::BodyReader& body) {
  // Byte 2 is the message kind, and what belongs to it starts at byte 3. Unknown kinds are
  // ignored.
  switch (body.U8(2)) {
    case 1:
      chat::AddTalkLine(0, base::Big5Text("可按滑鼠右鍵點選移動目標, 避免因人群遮蔽造成無法移動"), 0, 255);
      return Open();
    case 2:
      return Close();
    case 3:
      return RevQuestion(body);
    case 4:
      return RevResult(body);
    case 5:
      return PrintRanking(body, 3, "活動[全民大風吹]名次排行如下:", nullptr);
    case 6:
      return chat::AddTalkLine(0, base::Big5Text("您已被淘汰囉，若想要繼續參加，請再次報名！"), 0, 255);
    case 7:
      NameCount = ReadContestants(body, 3, Names);
      return;
    case 8:
      if (body.U8(3) == 1) return TableNotice("全民大風吹活動時間為:\r每週二晚間7:00至7:30", 3000);
      if (body.U8(3) == 2) return TableNotice("請至分流一進行大風吹活動", 3000);
      return;
    default:
      return;
  }
}

void TWaterMelonGame::Paint() {
  const player::TPlayer* me = WaterMelonGameMe();
  // Outside the contest's scene nothing is drawn; instead the leave request is sent once LeaveDue
  // says it is time.
  if (!me || me->SceneNo != kWaterMelonScene) {
    if (LeaveDue(LeaveStamp)) Leave();
    return;
  }
  widgets::TQo_FixedForm::Paint();
  DrawLives();
  Countdown();
  DrawTop();
}

void TWaterMelonGame::DrawLives() {
  PlaceFigure(*LifeFigure, 730, 488);
  const player::TPlayer* me = WaterMelonGameMe();
  const uint8_t kind = me ? me->BodyKind : 0;
  // Only these two bodies have a figure set here; for others the count appears without the figure.
  if (kind == 3 || kind == 4)
    LifeFigure->DrawSprite(actors::SpriteWorld().SetNamed(WaterMelonGameLifeSet(kind)), LifeShape,
                           LifeFigure->ActionRow, actors::TDrawArgs{1, 1, 255, 255, 0});
  media::TextWriter.TextOut(747, 504, 1, kWhite, 0, 16, 16, "x", nullptr, 0, 0);
  DrawGameNumber(773, 500, Lives, "Num_White5_1", 10);
}

void TWaterMelonGame::Countdown() {
  const int32_t n = ContestCountdown(QuestionStart, BeepCount, true);
  // A negative result means there is nothing to count, and the box keeps its number.
  if (n < 0) return;
  if (widgets::TZK_TalkMsgFormPlus_2* box = Box()) box->Number = n;
}

void TWaterMelonGame::DrawTop() {
  DrawPicture(TopPic, 0, 40);
  const player::TPlayer* me = WaterMelonGameMe();
  for (int32_t i = 0; i < NameCount; ++i) {
    // Names are numbered from 1: the third contestant is i = 2, drawn at y 80 + 50 = 130. An empty
    // name keeps its row with a note that the contestant left, and is not taken for the player's
    // own.
    const std::string& name = Names[static_cast<std::size_t>(i + 1)];
    const std::string shown = name.empty() ? base::Big5Text("(參與者已離開)") : name;
    const TColor colour = me && !name.empty() && name == me->Name ? kYellow : kWhite;
    media::TextWriter.TextOut(30, 80 + 25 * i, 1, colour, 0, 144, 16, shown, nullptr, 0, 0);
  }
}

}  // namespace minigames
