// The script steps that drive a picture story (kinds 24, 25 and 31), and the
// story as the boxes and windows below the events ask for it.
#include <algorithm>
#include <string>

#include "actors/persons/human.h"
#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "platform/system/log.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/boxes/talk_box_service.h"

namespace events {

namespace {

// Turns the current script step into calls on the picture story, Avg: kind 31 runs a CG scene,
// kind 24 shows one spoken line and kind 25 picks an operation by Operand2. StepDone carries the
// progress: CG, talk and timed steps leave it at 0, and the story's timers set it to 1 when a
// timed step is over, while the other operations of kind 25 are done at once. A closed talk box
// comes back through TalkToClickedNpc. The short functions at the end pass requests on to Avg and
// have a plain answer ready when there is no story.
void AvgInstructionsTalkClosed() {
  if (TEventManage* m = EventManage()) m->TalkToClickedNpc();
}

}  // namespace

void TEventManage::RunStoryStep() {
  if (!Avg) return;
  TAvgManage& avg = *Avg;
  // The operands change meaning with the kind and the speaker: in kind 24 Operand2 is the talk id
  // when the player speaks (sub 1), but the NPC id when an NPC does (sub 2), whose talk id is then
  // Operand5.
  const uint8_t sub = Step.Operand1, type = Step.Operand3;
  const uint16_t op = Step.Operand2, extra = Step.Operand5;
  const int32_t value = static_cast<int32_t>(Step.Operand4);
  if (Step.Kind == 31) {
    if (type != 1) return;
    StepDone = 0;
    avg.RunCGScene(value);
    return;
  }
  if (Step.Kind == 24) {
    StepDone = 0;
    NpcTalkText.clear();
    PlayerTalkText.clear();
    TalkNpc = 0;
    TalkSignNpc = 0;
    WalkTargetX = WalkTargetY = 0;
    HoldNpcByte = 0;
    const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
    const auto talk = [&](uint16_t id, std::string& into) {
      // Row 0 means the id is not in the table; the step then returns without opening a box.
      const uint16_t row = tables ? tables->Talk.IndexOf(id) : 0;
      if (row == 0) return false;
      into = tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text);
      return true;
    };
    seams::TTalkPerson person;
    uint8_t face = 0;
    std::string text;
    if (sub == 1) {
      const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
      if (!me || !talk(op, PlayerTalkText)) return;
      text = PlayerTalkText;
      person.Id = static_cast<uint32_t>(me->Id);
      person.PersonKind = 1;
      person.BodyKind = me->BodyKind;
      person.Name = me->Name;
      face = extra < 256 ? static_cast<uint8_t>(extra) : 0;
    } else if (sub == 2) {
      if (!talk(extra, NpcTalkText) || !tables || tables->Npc.IndexOf(op) == 0) return;
      text = NpcTalkText;
      person.Id = op;
      person.PersonKind = 3;
      person.NpcId = op;
      person.Name = tables->Npc.NameOf(op);
      face = type;
    } else {
      return;
    }
    widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
    boxes.SayAs(widgets::TTalkBoxService::Dialogue::Cg, person, text, AvgInstructionsTalkClosed, true);
    // For the player's line extra is the face, and 256 or more leaves the expression alone. The
    // box counts faces from 1 and the talk state from 0, so without a TAvgMsgForm face 4 becomes
    // state 3, and 0 stays 0.
    if (sub == 2 || extra < 256) {
      if (auto* box = dynamic_cast<widgets::TAvgMsgForm*>(boxes.CgBox()))
        box->SetExpression(face, person);
      else
        avg.SetTalkState(person.Id, person.PersonKind, face == 0 ? 0 : static_cast<uint8_t>(face - 1));
    }
    // An NPC's line speaks its talk id.
    if (sub == 2) boxes.PlayTalkVoice(widgets::TTalkBoxService::Dialogue::Cg, extra);
    return;
  }
  // Kind 25: by Op; 8 and 9 finish when their time is over.
  StepDone = 1;
  switch (op) {
    case 1:
      avg.Open(value, type);
      break;
    case 2:
      avg.Finish(type, false);
      break;
    case 3:
      avg.SetBackground(value, type);
      break;
    case 4:
      avg.PlaySound(value, type);
      break;
    case 5:
    case 10:
      // Capped before the narrowing cast, so 300 becomes 255 and does not wrap to 44. Operation 10
      // differs from 5 only in anchoring the figure, as 11 does from 6.
      avg.ShowPlayerActor(type, static_cast<uint8_t>(std::min<uint16_t>(extra, 255)), value, op == 10 ? 1 : 0);
      break;
    case 6:
    case 11:
      avg.ShowNpcActor(extra, type, sub, value, op == 11 ? 1 : 0);
      break;
    case 7:
      if (type == 1) {
        if (sub == 1)
          avg.ClearPlayerActors();
        else
          avg.ClearNpcActors(extra);
      } else if (type == 2) {
        avg.ClearActors();
      }
      break;
    case 8:
      StepDone = 0;
      if (type < 2)
        avg.StartShake(value);
      else
        avg.StartWait(value);
      break;
    case 9:
      // Must be cleared before the call: StartTremble sets StepDone back to 1 at once when no
      // shown actor matches.
      StepDone = 0;
      avg.StartTremble(type == 1 ? 1 : 3, extra, value);
      break;
    case 12:
      // Set before SetHelpMode, which looks up the hot spots of this page. A value of 2005 gives
      // page 5, a negative one page 0.
      avg.HelpPage = static_cast<uint16_t>(value >= 0 ? value % 1000 : 0);
      avg.SetHelpMode(type);
      break;
    default:
      platform::LogInfo("story step: no operation " + std::to_string(op));
      break;
  }
}

bool TEventManage::PictureStoryOpen() { return Avg && Avg->Active != 0; }

void TEventManage::DrawTalkFrame(int32_t x, int32_t y, bool withPlayer) {
  if (Avg) Avg->DrawTalkFrame(x, y, withPlayer);
}

void TEventManage::SetExpression(uint32_t personId, uint8_t personKind, uint8_t face) {
  if (Avg) Avg->SetTalkState(personId, personKind, face);
}

uint8_t TEventManage::FrameAlpha() { return Avg ? Avg->FrameAlpha : 255; }

TPoint TEventManage::TalkOffset() { return Avg ? Avg->TalkTextOffset : TPoint{}; }

void TEventManage::OpenPictureStory(uint16_t scene, uint8_t mode) {
  if (Avg) Avg->Open(scene, mode);
}

void TEventManage::EndPictureStory() {
  if (Avg) Avg->Finish(0, false);
}

}  // namespace events
