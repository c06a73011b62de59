/*
 * Carries a server question to the shared talk box and the player's reply back. RevQuestion stores
 * the question and marks it pending, Paint hands it to the box, and the box calls back into Answer
 * or GiveUp. Both send a value to the server under the question's kind, which is kept on the local
 * player, and then clear the question. A later verdict message shows whether the answer was right.
 */
#include "hud/server_requests/question_form.h"

#include "actors/figures/talk_person.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "fight/fight_calls.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/tools/game_master_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace hud {

namespace {

TQD_Question* theQuestion = nullptr;
constexpr uint8_t kFightKind = 199;

bool FightInProgress() { return fight::InFight() && fight::FightFieldExists(); }

bool InWorld() { return base::Service<seams::MainForm>().InWorld(); }

// Gives a reference into the local player, so callers read and write the kind through it. Without
// a player the static takes its place and the reference stays valid.
uint8_t& Kind() {
  static uint8_t none = 0;
  player::TPlayer* me = player::LocalPlayer();
  return me ? me->QuestionKind : none;
}

}  // namespace

// For the answers "A", "B", "C" and "" this gives "A\rB\rC\r\r". An empty answer keeps its line,
// so the box's line index still matches the answer's index.
std::string ChoiceLines(const std::array<std::string, 4>& answers) {
  std::string lines;
  for (const std::string& answer : answers) {
    for (char c : answer)
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) lines += c;
    lines += '\r';
  }
  return lines;
}

TQD_Question* QuestionForm() { return theQuestion; }

// The question's own box: the other talk boxes share its class.
bool QuestionHoldsEsc() {
  // The kind alone is not enough: it is set when the question arrives, before the box is up, so
  // the box must be visible too.
  const player::TPlayer* me = player::LocalPlayer();
  const widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Ask);
  return me && me->QuestionKind != 0 && box && box->Visible;
}

TQD_Question::TQD_Question() {
  Name = "TQD_Question";
  widgets::SetUpForm(*this, {.Picture = "form_module", .W = 220, .H = 280, .WholeRectangle = true}, {290, 150});
  if (!theQuestion) theQuestion = this;
}

TQD_Question::~TQD_Question() {
  if (theQuestion == this) theQuestion = nullptr;
}

void TQD_Question::RevQuestion(const net::ServerQuestion& question) {
  Kind() = question.Source;
  QuestionText = question.Question;
  Answers = question.Answers;
  // The form has to be shown for its Paint to run, and Paint is what asks the question.
  TQo_Form::Show();
  Pending = true;
}

void TQD_Question::Paint() {
  if (!Pending) return;
  if (FightInProgress()) {
    // In a fight the question is put in the mouth of a marked fighter, so the speaker is set
    // before the box is filled.
    if (const actors::THuman* f = fight::MarkQuestionFighter()) {
      widgets::TalkBoxes().SetTalkSpeaker(actors::TalkPersonOf(*f, 2));
      Ask();
      Pending = false;
      return;
    }
    // No one to ask it in this fight yet: asked again next frame.
    Ask();
    return;
  }
  Ask();
  Pending = false;
}

void TQD_Question::Ask() {
  widgets::TalkBoxes().AskChoice(
      QuestionText, ChoiceLines(Answers),
      [](int32_t index) {
        // The form is looked up again when the box calls back, as it may have been destroyed while
        // the box was open.
        if (TQD_Question* q = QuestionForm()) q->Answer(index);
      },
      [] {
        if (TQD_Question* q = QuestionForm()) q->GiveUp();
      });
}

void TQD_Question::Answer(int32_t Index) {
  media::PlaySoundEffect("sound\\wav0151.wav");
  // The box counts lines from 0 and the server from 1: the third line, index 2, is sent as 3.
  AnswerValue = Index + 1;
  if (InWorld()) net::SendQuestionAnswer(Kind(), AnswerValue);
  Close();
  // The kind is cleared after the send, which needs it to name the question's source.
  Kind() = 0;
}

void TQD_Question::GiveUp() {
  AnswerValue = kGaveUp;
  if (InWorld()) {
    net::SendQuestionAnswer(Kind(), AnswerValue);
    // The notice is left out for a question of the fight kind. This test also needs the kind
    // before it is cleared below.
    if (Kind() != kFightKind) widgets::NoticeBoxes().ShowText(base::Big5Text("玩家放棄回答問題"), 1200);
  }
  Kind() = 0;
  Close();
}

void TQD_Question::Close() {
  Pending = false;
  QuestionText.clear();
  Answers = {};
  Hide();
  // Runs after an answer and after giving up, whether or not a fight is on.
  fight::FinishCommandInput();
}

void TQD_Question::RevVerdict(uint8_t valid, uint8_t right) {
  if (valid != 1) return;
  widgets::NoticeBoxes().ShowText(base::Big5Text(right == 1 ? "真聰明..恭喜你答對了!!" : "喔喔~~你答錯了喔"), 1200);
  Hide();
}

void RegisterQuestionMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgGameMaster, 1, [](const net::BodyReader& body) {
    const net::ServerQuestion question = net::ServerQuestion::Decode(body);
    // A body cut inside its answers is not asked: the dispatcher reports it.
    if (question.Truncated)
      throw RangeFault("question: a body of " + std::to_string(body.Size()) + " bytes ends before its answers");
    if (TQD_Question* q = QuestionForm()) q->RevQuestion(question);
  });
  connect.RegisterReceiver(net::MsgGameMaster, 2, [](const net::BodyReader& body) {
    // A cut verdict is a fault the dispatcher reports: told nothing, the
    // question stays.
    const uint8_t valid = body.U8(2), right = valid == 1 ? body.U8(3) : 0;
    if (TQD_Question* q = QuestionForm()) q->RevVerdict(valid, right);
  });
}

}  // namespace hud
