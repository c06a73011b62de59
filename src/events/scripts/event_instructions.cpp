// The instructions of an event script: each step the server sends is
// performed here and either finished at once (StepDone) or left open until a
// window, the fight or the server finishes it. A name, text or index the
// step gives that the tables do not hold stops the step where it is.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/figures/talk_person.h"
#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/persons/map_npc.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "net/control_fields.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/community.h"
#include "seams/crafting.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "seams/shops.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"

namespace events {

namespace {

constexpr int kItemNoticeMs = 1000;
constexpr int kPointsNoticeMs = 3000;
constexpr uint8_t kStand = 8;
constexpr uint8_t kAnyFrame = 255;
constexpr uint8_t kTalkModeNpc = 6;  // display kind of NPCs that do not turn
constexpr int kPartnerRows = 10;
constexpr int kMarkSlotLast = 200;
constexpr int kNameCut = 16;
constexpr uint8_t kPlayerPerson = 1, kNpcPerson = 3;
constexpr uint8_t kStaffKindFirst = 105, kStaffKindLast = 107;
constexpr uint32_t kFilmSettleMs = 50;  // before the music stops for a film
constexpr uint8_t kStoreBuying = 1, kStoreSelling = 2;

// A point 10 px from (x, y) in direction 1..8 (y grows downwards).
TPoint Towards(int32_t x, int32_t y, uint32_t direction) {
  // Direction 1 is up and the numbers run clockwise: 3 is right, 5 down, 7 left. Towards(100, 50,
  // 3) gives (110, 50), and Towards(100, 50, 6) gives (90, 60).
  static constexpr int8_t kDx[] = {0, 0, 10, 10, 10, 0, -10, -10, -10};
  static constexpr int8_t kDy[] = {0, -10, -10, 0, 10, 10, 10, 0, -10};
  // Anything above 8 falls back to entry 0, the point itself, which also keeps the table index in
  // range.
  if (direction > 8) direction = 0;
  return {x + kDx[direction], y + kDy[direction]};
}

// The speaker of a talk or question box: the step's NPC by its slot, or the
// player.
seams::TTalkPerson NpcSpeaker(uint32_t slot, const actors::TMapNpc& npc) {
  seams::TTalkPerson person;
  person.Id = slot;
  person.PersonKind = kNpcPerson;
  person.NpcId = static_cast<uint16_t>(npc.Id);
  person.Name = npc.Name;
  person.ScreenX = npc.ScreenX;
  person.ScreenY = npc.ScreenY;
  return person;
}

seams::TTalkPerson PlayerSpeaker(const actors::THuman& player) { return actors::TalkPersonOf(player, kPlayerPerson); }

void BadIndex(const char* what, int64_t value) {
  platform::LogError(std::string("error: script step: ") + what + " " + std::to_string(value) + " out of range");
}

}  // namespace

// Null has two causes: an index past the last slot, which is logged, and a slot with no NPC in it,
// which is not. Slot 0 passes the range check. MapNpcs keeps ownership of the NPC returned.
actors::TMapNpc* TEventManage::ScriptNpc(uint32_t index, const char* what) {
  if (index > static_cast<uint32_t>(kRoleSlots)) {
    BadIndex(what, index);
    return nullptr;
  }
  return MapNpcs[index].get();
}

// Update puts StepDone to 0 before it asks for a step, so a handler that returns without setting
// it leaves the script waiting. The busy byte goes up first because the triggers and
// TalkToClickedNpc read it to tell a running script from a fresh click.
void TEventManage::RunScriptStep() {
  SetBusyByte(1);
  switch (Step.Kind) {
    case 0:
      return RunValueStep();
    case 1:
      return RunTalkLine();
    case 2:
      // ClearTalkState zeroes the trigger record but not CurrentDoor, so the record can be filled
      // again from it here.
      TriggerDoor = CurrentDoor;
      DoorSceneKey = SceneKey;
      StepDone = 1;
      return;
    case 3:
      return RunFight();
    case 6:
      return RunDialog();
    case 11:
      return RunTurnNpc();
    case 14:
      return RunTurnPlayer();
    case 4:
      TalkSignNpc = 0;
      if (Step.Operand1 == 3) StartScriptWalk(Step.Operand2, Step.Operand3, static_cast<int32_t>(Step.Operand4));
      return;
    case 5:
      return RunCutScene();
    case 15:
      if (Step.Operand1 == 1) {
        SetMusicOverride(static_cast<int32_t>(Step.Operand4));
        StepDone = 1;
      } else if (Step.Operand1 == 2) {
        ClearMusicOverride();
        StepDone = 1;
      }
      return;
    case 24:
    case 25:
    case 31:
      return RunStoryStep();
    // An unknown kind leaves StepDone alone, so the script does not move on by itself.
    default:
      return;
  }
}

// Inside the switch, a return leaves the step open and a break reaches the StepDone at the end.
// Bad operands and missing table rows therefore have to return, while an unknown Sub counts as
// done.
void TEventManage::RunValueStep() {
  const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
  player::TPlayer* me = player::LocalPlayer();
  const uint8_t sub = Step.Operand1, type = Step.Operand3;
  const uint16_t op = Step.Operand2;
  const int32_t value = static_cast<int32_t>(Step.Operand4);
  switch (sub) {
    case 1: {
      if (!tables || tables->Item.IndexOf(op) == 0) return;
      widgets::NoticeBoxes().ShowText(tables->Item.NameOf(op) + std::to_string(value), kItemNoticeMs);
      break;
    }
    case 2: {
      if (op > kMarkSlotLast) return BadIndex("mark slot", op);
      if (!me) return;
      uint8_t& count = me->MarkTable[op].Count;
      // The sum is formed in 64 bits so that a large value cannot wrap past the limit. From a
      // count of 250, adding 5 gives 255 and adding 6 changes nothing. Taking away works the same
      // way: 4 from a count of 3 leaves 3. A refused amount still finishes the step.
      if (type == 1 && count + static_cast<int64_t>(value) <= 255 && value >= 0)
        count = static_cast<uint8_t>(count + value);
      else if (type == 2 && value >= 0 && count >= value)
        count = static_cast<uint8_t>(count - value);
      me->MarksChanged = true;
      break;
    }
    case 3: {
      actors::THumManage* people = context_.People ? context_.People() : nullptr;
      // Type 1 names no NPC, so it is dealt with before op is looked up as a slot.
      if (type == 1) {
        if (people) people->AskNpcJoin();
        break;
      }
      actors::TMapNpc* npc = ScriptNpc(op, "NPC");
      if (!npc) return;
      if (type == 5) {
        // The team manager's map-NPC state (22/1's handler): the pose byte
        // and the sound of an NPC that becomes 1.
        base::Service<seams::Community>().RevMapNpcState(op, static_cast<uint8_t>(value));
        break;
      }
      // A negative value becomes 0. The upper limit of 65535 seconds makes 65535000 ms, which
      // still fits in 32 bits.
      const uint32_t seconds = static_cast<uint32_t>(std::clamp<int32_t>(value, 0, 65535));
      if (type == 2) {
        // These two fields hand the NPC to CheckFollow, which walks it to its role's home point
        // and drops the flag once it stands there.
        FollowActive = 1;
        FollowNpc = op;
        npc->PathLen = 2;
        const TRole* role = Tables.Roles[op].get();
        // Half the player's speed, scaled by the role: a speed of 100 and a FollowSpeed of 2 give
        // 100.
        if (me && role) npc->SetSpeed(me->Speed * 0.5 * role->FollowSpeed);
      } else if (type == 3) {
        npc->SetTimedHidden(seconds * 1000);
      } else if (type == 4) {
        npc->SetTimedState(seconds * 1000);
      }
      break;
    }
    case 8: {
      if (!tables || tables->Npc.IndexOf(op) == 0) return;
      const bool joins = type == 1;
      const std::string caption = base::Big5Text(joins ? "黑暗的勢力又增加了..." : "黑暗的勢力削弱了...");
      const std::string text =
          base::Big5Text(joins ? "^__^" : "=__=") + tables->Npc.NameOf(op) + base::Big5Text(joins ? " 加入" : " 離開");
      // Other types show no message, yet the step still finishes.
      if (type == 1 || type == 2) base::Service<seams::MessageBox>().ShowMessage(caption + "\r" + text);
      break;
    }
    default:
      break;
  }
  StepDone = 1;
}

// Shows one spoken line, by an NPC for Sub 3 and by the player for Sub 7. The step stays open on
// every path through here; closing the box finishes it through TalkToClickedNpc. The old talk
// state is cleared first because FaceTalkTarget reads the walk target and TalkNpc, which would
// otherwise still belong to the line before.
void TEventManage::RunTalkLine() {
  const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
  actors::THuman* player = context_.Player ? context_.Player() : nullptr;
  const uint8_t sub = Step.Operand1, type = Step.Operand3;
  const uint16_t op = Step.Operand2, extra = Step.Operand5;
  StepDone = 0;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  TalkNpc = 0;
  TalkSignNpc = 0;
  WalkTargetX = WalkTargetY = 0;
  HoldNpcByte = 0;
  actors::TMapNpc* speaker = nullptr;
  if (sub == 3 && op != 0) {
    speaker = ScriptNpc(op, "NPC");
    if (!speaker) return;
    WalkTargetX = speaker->MapX;
    WalkTargetY = speaker->MapY;
    TalkNpc = op;
    TalkSignNpc = op;
    // The whole condition decides between 1 and 0: the NPC is held for type 1, and then only if
    // its action is 0 or the stand pose.
    HoldNpcByte = type == 1 && (speaker->Action == 0 || speaker->Action == kStand) ? 1 : 0;
  } else if (sub == 7) {
    const actors::TMapNpc* target = nullptr;
    // Type 1 looks at the NPC that triggered the event, type 2 at the slot in op, and type 3 reads
    // op as a direction from the player. An absent trigger NPC is accepted, while a missing NPC of
    // type 2 stops the step.
    if (type == 1)
      target = TriggerNpc <= kRoleSlots ? MapNpcs[TriggerNpc].get() : nullptr;
    else if (type == 2 && !(target = ScriptNpc(op, "NPC")))
      return;
    if (target) {
      WalkTargetX = target->MapX;
      WalkTargetY = target->MapY;
    } else if (type == 3 && player) {
      const TPoint p = Towards(player->MapX, player->MapY, op);
      WalkTargetX = p.X;
      WalkTargetY = p.Y;
    }
  }
  // The byte can be 1 here only after the Sub 3 branch, so op is a checked NPC slot.
  if (HoldNpcByte) HoldNpc(op);
  // A player who is gathering automatically is not turned, since FaceTalkTarget would replace the
  // current action with the stand pose.
  if (!player || player->AutoGathering == 0) FaceTalkTarget(HoldNpcByte);
  if (sub != 3 && sub != 7) return;
  const uint16_t talk = tables ? tables->Talk.IndexOf(extra) : 0;
  // Row 0 means the text is not in the table. The figures have been turned by now, but no box
  // opens and the step stays open.
  if (talk == 0) return;
  const std::string text = tables->Talk.Rows().Text(talk, gamedb::TalkOffset::Text);
  seams::TTalkPerson person;
  if (sub == 3) {
    // A line no map NPC was named for is spoken by the spare of slot 0.
    if (!speaker) speaker = MapNpcs[0].get();
    if (!speaker) return;
    NpcTalkText = text;
    person = NpcSpeaker(op, *speaker);
  } else {
    if (!player) return;
    PlayerTalkText = text;
    person = PlayerSpeaker(*player);
  }
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  // The callback captures nothing and looks the manager up when the box closes, so it does not
  // depend on this object still existing. TalkToClickedNpc then finds the busy byte at 1 and sets
  // StepDone, unless a fight or a server wait is on.
  boxes.SayAs(
      widgets::TTalkBoxService::Dialogue::Cg, person, text,
      [] {
        if (TEventManage* m = EventManage()) m->TalkToClickedNpc();
      },
      true);
  boxes.PlayTalkVoice(widgets::TTalkBoxService::Dialogue::Cg, extra);
}

// Leaves the step open. WaitServer stops Update from asking for the next step and keeps the door
// and NPC triggers quiet; EndFightWait clears both wait flags and sets StepDone. EndFightWait does
// nothing while FightWait is 0, so both flags have to be set here.
void TEventManage::RunFight() {
  const uint16_t slot = Step.Operand5;
  if (slot > kFightSlots) return BadIndex("fight slot", slot);
  CurrentFight = slot;
  WaitServer = 1;
  FightWait = 1;
  // The outcome panel's byte goes out as it stands.
  net::SendFightOutcome({1, base::Service<seams::Fight>().OutcomeChoice()});
}

void TEventManage::RunCutScene() {
  const actors::THuman* me = context_.Player ? context_.Player() : nullptr;
  const uint8_t staff = me ? gamedb::StaffKindOf(me->Id) : 0;
  // Staff kinds 105 to 107 leave before StepDone is set and before anything is stopped or played.
  if (staff >= kStaffKindFirst && staff <= kStaffKindLast) return;
  // Types 1 and 3 play on in the game afterwards, 2 and 4 keep the film's
  // last picture until the server goes on; the runner waits meanwhile.
  const uint8_t type = Step.Operand3;
  net::ControlFields* control = base::Service<seams::MainForm>().Control();
  if (type == 1 || type == 3 || type == 2 || type == 4) {
    StepDone = 1;
    // Update returns early for any state other than 0 and 2. With 1 or 4 written here, the
    // StepDone set above asks for the next step only after the state has been put back.
    if (control) control->SceneState = type == 1 || type == 3 ? 1 : 4;
  }
  if (player::TPlayer* player = player::LocalPlayer();
      player && (type == 1 || type == 3) && player->PointsNoticePending) {
    // Cleared before the notice is shown, so a pending notice appears once.
    player->PointsNoticePending = 0;
    const std::string text = base::Big5Text("剩餘點數:") + std::to_string(player->PointsNoticeValue);
    widgets::NoticeBoxes().ShowText(text, kPointsNoticeMs);
    chat::AddTalkLine(0, text, 10, 255);
  }
  base::Service<seams::Crafting>().StopScreenEffect();
  media::UpdateAmbientSounds(-1, -1);
  platform::GetClock().Sleep(kFilmSettleMs);
  media::StopMusic();
  // The operand is the file's number: 12 plays \sty\12.sty.
  PlayFilm("\\sty\\" + std::to_string(Step.Operand4) + ".sty");
}

// Opens a question, a choice list or an NPC store from one surface. The surface's lines are first
// sorted into question text, choices, answers and store items, and what was collected then decides
// which window opens. An early return inside the loop therefore leaves no half-filled window.
void TEventManage::RunDialog() {
  const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
  actors::THuman* player = context_.Player ? context_.Player() : nullptr;
  const uint8_t sub = Step.Operand1, type = Step.Operand3;
  const uint16_t op = Step.Operand2, extra = Step.Operand5;
  const uint32_t boxChoice = Step.Operand4;
  NpcTalkText.clear();
  PlayerTalkText.clear();
  TalkSignNpc = 0;
  using Dialogue = widgets::TTalkBoxService::Dialogue;
  // The help window's leave button replays this step.
  if (Avg) Avg->SavedStep = Step;
  const bool storyShown = Avg && Avg->Active != 0;
  // 0 and 1 follow the story: the story box while one is active, the talk box otherwise. 2 and 3
  // force a story box, and from 4 on it is the talk box.
  const Dialogue box = boxChoice <= 1   ? (storyShown ? Dialogue::Story : Dialogue::Talk)
                       : boxChoice == 2 ? Dialogue::StoryChoice
                       : boxChoice == 3 ? Dialogue::Story
                                        : Dialogue::Talk;
  // Type 0 is done at once, but ChoiceOpen holds Update back until SendAnswer clears it, so the
  // next request follows the answer. With type 1 the answer alone does not release the script,
  // because StepDone stays 0 until something else sets it.
  if (type == 0) {
    StepDone = 1;
    ChoiceOpen = 1;
  } else if (type == 1) {
    StepDone = 0;
    ChoiceOpen = 1;
  }
  HoldNpcByte = 0;
  actors::TMapNpc* speaker = nullptr;
  if (sub == 3) {
    speaker = ScriptNpc(op, "NPC");
    if (!speaker) return;
    HoldNpcByte = speaker->Action == 0 || speaker->Action == kStand ? 1 : 0;
    TalkSignNpc = TalkNpc = op;
    WalkTargetX = speaker->MapX;
    WalkTargetY = speaker->MapY;
    if (HoldNpcByte) HoldNpc(op);
  } else if (sub == 7 && TriggerNpc != 0 && TriggerNpc <= kRoleSlots) {
    if (const actors::TMapNpc* trigger = MapNpcs[TriggerNpc].get()) {
      WalkTargetX = trigger->MapX;
      WalkTargetY = trigger->MapY;
      TalkNpc = TriggerNpc;
    }
  }
  const player::TPlayer* me = player::LocalPlayer();
  const bool home = me && gamedb::IsHomeScene(me->SceneNo);
  // At home the player is turned only if there is an NPC to face.
  if (TalkNpc != 0 || !home) FaceTalkTarget(HoldNpcByte);

  if (extra > kSurfaceSlots) return BadIndex("surface slot", extra);
  CurrentSurface = extra;
  const TSurface* surface = Tables.Surfaces[extra].get();
  if (!surface || !tables) return;
  const uint8_t kind = surface->SurfaceKind;
  // Kind 1 opens the store for buying and kind 3 for selling. Kind 0 is the one that collects
  // choices.
  const bool store = kind == 1 || kind == 3;
  std::vector<uint16_t> storeItems;
  std::string running, question, choices;
  int answers = 0;
  // Does not check the row itself; the loop has already returned for an item the table lacks.
  const auto price = [&](uint16_t item) {
    const uint16_t row = tables->Item.IndexOf(item);
    return std::to_string(tables->Item.Rows().I32(row, gamedb::ItemOffset::Int118));
  };
  // Lines count from 1. The limit keeps a LineCount larger than the surface's array from reading
  // past its end.
  for (int k = 1; k <= std::min<int>(surface->LineCount, kHolderEvents); ++k) {
    const TSurfaceLine& line = surface->Lines[static_cast<size_t>(k)];
    const uint16_t id = static_cast<uint16_t>(line.Id);
    std::string text;
    if (line.Source == 1) {
      const uint16_t row = tables->Talk.IndexOf(id);
      if (row == 0) return;
      text = tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text);
    } else if (line.Source == 2) {
      if (tables->Item.IndexOf(id) == 0) return;
      const std::string name = tables->Item.NameOf(id) + " $";
      // A text line keeps the full name. Other lines shorten the name together with its " $" to
      // the limit of 16, and the price is added after the cut, so its digits are never lost.
      text = line.Kind == 1 ? name + price(id) : base::CutForWire(name, kNameCut) + price(id);
    }
    switch (line.Kind) {
      case 1:
        running += text;
        // Each text line ends its run into the question: the event files set
        // the break flag of every text line.
        question += running;
        running.clear();
        break;
      case 2:
        ++answers;
        break;
      case 3:
        if (store) {
          // A store takes just the id; the text built above is not used for it.
          storeItems.push_back(id);
        } else if (kind == 0) {
          if (line.Source == 2) {
            const uint16_t row = tables->Item.IndexOf(id);
            // The text already ends in the price, so a price of 300 and a Level of 5 read as the
            // name, " $300", six spaces and "$5".
            text += "      $" + std::to_string(tables->Item.Rows().U8(row, gamedb::ItemOffset::Level));
          }
          // The choices travel as one string, each ended by a carriage return.
          choices += text + "\r";
        }
        break;
      default:
        break;
    }
  }
  // The store replaces the talk box, so neither the question text nor a voice is used.
  if (store) {
    base::Service<seams::Shops>().OpenNpcStore(kind == 1 ? kStoreBuying : kStoreSelling, storeItems);
    return;
  }
  // Whatever the Sub, a non-zero Op names the NPC that asks.
  if (op != 0 && !speaker) {
    speaker = ScriptNpc(op, "NPC");
    if (!speaker) {
      platform::LogWarning("script step: question of NPC " + std::to_string(op) + ", which the scene lacks");
      return;
    }
  }
  seams::TTalkPerson person;
  if (speaker)
    person = NpcSpeaker(op, *speaker);
  else if (player)
    person = PlayerSpeaker(*player);
  const bool large = op != 0;
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  // The three answers capture nothing, because the box calls them after this method has returned
  // and its locals are gone.
  const auto ok = [] { base::Service<seams::EventsScripts>().AnswerOk(); };
  const auto cancel = [] { base::Service<seams::EventsScripts>().AnswerCancel(); };
  const auto close = [] { base::Service<seams::EventsScripts>().AnswerClose(); };
  if (!choices.empty()) {
    boxes.AskChoiceAs(
        box, person, question, choices,
        [](int32_t line) {
          if (TEventManage* m = EventManage()) m->AnswerChoice(line);
        },
        close, large);
  } else if (answers == 2) {
    // Exactly two answer lines pass no close handler, leaving ok and cancel as the replies handed
    // to the box.
    boxes.AskAs(box, person, question, ok, cancel, nullptr, large);
  } else {
    boxes.AskAs(box, person, question, ok, cancel, close, large);
  }
  // The voice follows the first line's id, whatever that line's kind or source is.
  if (surface->LineCount >= 1) boxes.PlayTalkVoice(box, static_cast<int32_t>(surface->Lines[1].Id));
}

void TEventManage::RunTurnNpc() {
  // A slot out of range stops the step, unlike an empty slot, which finishes it.
  if (Step.Operand1 > kRoleSlots) return BadIndex("NPC", Step.Operand1);
  actors::TMapNpc* npc = MapNpcs[Step.Operand1].get();
  // An NPC that is not there turns nothing, yet the step counts as done so
  // that the script goes on.
  if (!npc || npc->TimedState == 2 || npc->TimedState == 4) {
    StepDone = 1;
    return;
  }
  ReleaseHeldNpc(Step.Operand1);
  const actors::THuman* player = context_.Player ? context_.Player() : nullptr;
  const uint32_t value = Step.Operand4;
  switch (Step.Operand3) {
    case 1:
      if (player) npc->FacePoint(player->MapX, player->MapY);
      break;
    case 2:
      // A missing or out-of-range second NPC turns nothing and is not logged, and the step still
      // finishes.
      if (value <= static_cast<uint32_t>(kRoleSlots))
        if (const actors::TMapNpc* other = MapNpcs[value].get()) npc->FacePoint(other->MapX, other->MapY);
      break;
    case 3: {
      const TPoint p = Towards(npc->MapX, npc->MapY, value);
      npc->FacePoint(p.X, p.Y);
      break;
    }
    default:
      break;
  }
  StepDone = 1;
}

// The step finishes in every case, even without a player or when the named NPC is missing, so a
// failed turn never holds up the script.
void TEventManage::RunTurnPlayer() {
  actors::THuman* player = context_.Player ? context_.Player() : nullptr;
  const uint16_t op = Step.Operand2;
  if (player && Step.Operand1 == 1) {
    if (const actors::TMapNpc* npc = ScriptNpc(op, "NPC")) player->FacePoint(npc->MapX, npc->MapY);
  } else if (player && Step.Operand1 == 2) {
    const TPoint p = Towards(player->MapX, player->MapY, op);
    player->FacePoint(p.X, p.Y);
  }
  StepDone = 1;
}

// Turns the player and the partners to the walk target, then a held NPC to the player. The caller
// has to set WalkTargetX, WalkTargetY and TalkNpc first, since they are read here and not passed
// in.
void TEventManage::FaceTalkTarget(uint8_t hold) {
  actors::THuman* player = context_.Player ? context_.Player() : nullptr;
  if (!player) return;
  player->SetAction(kStand);
  player->FacePoint(WalkTargetX, WalkTargetY);
  // The stand pose, any frame; the local player reports it (32/2).
  player->StartPose(kStand, kAnyFrame);
  for (int row = 1; row <= kPartnerRows; ++row)
    if (actors::TFollowNpc* partner = player->PartnerFollower(row)) {
      partner->SetAction(kStand);
      partner->FacePoint(WalkTargetX, WalkTargetY);
    }
  // TalkNpc is used as an index below, so it is checked against the slots again; 0 means that
  // nobody is being talked to.
  if (!hold || TalkNpc == 0 || TalkNpc > kRoleSlots) return;
  actors::TMapNpc* npc = MapNpcs[TalkNpc].get();
  if (!npc || npc->NpcKind == kTalkModeNpc) return;
  npc->SetAction(kStand);
  npc->FacePoint(player->MapX, player->MapY);
}

}  // namespace events
