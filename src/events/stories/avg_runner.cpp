// The runner of a story scene: the head list when the scene opens, a lump's
// list when it is clicked; in each list the condition groups that hold run
// their results one after another, stopping for boxes and timed commands.
#include <algorithm>
#include <exception>
#include <string>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "events/event_manage.h"
#include "events/stories/avg_manage.h"
#include "events/stories/leave_cg_form.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/shell.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace events {

namespace {

constexpr uint8_t kAnswerOk = 20, kAnswerCancel = 21, kAnswerClosed = 40;

void AvgRunnerShow(const std::string& text) { base::Service<seams::MessageBox>().ShowMessage(text); }

// Category 2's answer codes: 20..29, 30..39 and 40.
bool AnswerCodeValid(uint16_t code) {
  const std::string text = std::to_string(code);
  const int d = text[0] - '0';
  if (d < 2 || d > 4 || code < 10 * d) return false;
  return code - 10 * d <= (d == 4 ? 0 : 9);
}

// A group is at least its first condition.
int GroupSize(uint8_t link) { return std::max<int>(link, 1); }

// The runner's box made ready for a line: dialogue mode and the speaker with
// its look mode and portrait flag; none when the box was not made.
widgets::TQo_TalkMsgFormPlus* AvgRunnerBox(widgets::TTalkBoxService::Dialogue which, const seams::TTalkPerson& speaker,
                                           uint8_t mode, uint8_t flag) {
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(which);
  if (!box) {
    platform::LogWarning("story box not made: its line or question counts as answered");
    return nullptr;
  }
  box->SetDialogOnly(1);
  box->SetSpeaker(&speaker, mode, flag);
  return box;
}

}  // namespace

void TRunCGInfo::Reset() {
  const uint8_t mode = Mode;
  *this = {};
  Mode = mode;
}

TCGSurface TCGSurface::From(const TInteract& record) {
  TCGSurface s;
  s.LineCount = std::min<uint8_t>(record.LineCount, kEveMaxLines);
  s.ItrIndex = record.Index;
  s.SurfaceValue = record.SurfaceValue;
  for (int k = 1; k <= s.LineCount; ++k) {
    const TInteractLine& line = record.Lines[static_cast<size_t>(k)];
    s.Lines[static_cast<size_t>(k)] = {line.LineId, line.LineSource, line.LineKind, 1};
    if (line.LineKind == 3) {
      if (s.FirstListLine == 0) s.FirstListLine = static_cast<uint8_t>(k);
      ++s.ListLineCount;
    }
  }
  s.Style = record.SurfaceKind == 2 ? 1 : record.SurfaceKind == 3 ? 3 : 0;
  return s;
}

void TAvgManage::OpenCGPackage() {
  if (const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr) package_.Open(*files);
}

void TAvgManage::FreeScene() {
  for (auto& surface : Surfaces) surface.reset();
  Surfaces[0] = std::make_unique<TCGSurface>();
  SurfaceCount = 0;
  CurrentSurface = nullptr;
  scene_.reset();
}

bool TAvgManage::LoadCGEvent(const std::string& number) {
  FreeScene();
  try {
    int entry = package_.EntryOfKey(number);
    if (entry == 0) entry = package_.EntryOfKey(kCGFallbackScene);
    if (entry == 0) throw RangeFault(CGNotFoundMessage(number));
    scene_ = std::make_unique<TCGScene>();
    const std::vector<uint8_t> member = package_.ReadMember(entry);
    if (!ReadCGScene(member, *scene_)) {
      AvgRunnerShow(kCGOpenErrorMessage);
      return false;
    }
    SurfaceCount = scene_->Interacts.Count > 255 ? 255 : static_cast<uint8_t>(scene_->Interacts.Count);
    int seen = 0;
    for (int j = 1; j <= kCGSlots && seen < SurfaceCount; ++j) {
      const TInteract* record = scene_->Interacts.At(j);
      if (!record) continue;
      ++seen;
      Surfaces[static_cast<size_t>(j)] = std::make_unique<TCGSurface>(TCGSurface::From(*record));
    }
    return true;
  } catch (const std::exception& e) {
    AvgRunnerShow(std::string(e.what()) + "In <procedure TAvgManage.LoadCGEvent>");
    return false;
  }
}

void TAvgManage::RunCGScene(int32_t number) {
  CGRunning = 1;
  if (!LoadCGEvent(std::to_string(number)) || !scene_) EndCGScene();
  if (CGRunning != 0)
    if (TLeaveCGForm* leave = LeaveCGForm()) leave->Show();
  StopRunner();
  StartHeadList();
}

void TAvgManage::EndCGScene() {
  CGRunning = 0;
  events_.StepDone = 1;
  if (TLeaveCGForm* leave = LeaveCGForm()) leave->Hide();
}

bool TAvgManage::LeaveOffered() const {
  return Active != 0 && CGRunning != 0 && RunInfo.Matched == 0 && RunInfo.Running == 0;
}

void TAvgManage::ClearRunFlags() {
  Answer = 0;
  WaitingBox = 0;
  Armed = 0;
}

void TAvgManage::ResetRunner() {
  RunInfo.Reset();
  WaitingBox = 0;
  CurEve = 1;
  CurCdn = 1;
  CurResult = 1;
}

void TAvgManage::StopRunner() {
  ClearRunFlags();
  ResetRunner();
  Armed = 0;
}

void TAvgManage::StartHeadList() {
  if (RunInfo.Running != 0) return;
  ResetRunner();
  const THeadContain* head = scene_ ? &scene_->Head : nullptr;
  RunInfo.ListLen = head ? head->EventCount : 0;
  for (int k = 1; k <= RunInfo.ListLen; ++k)
    RunInfo.List[static_cast<size_t>(k)] = head->EventIndex[static_cast<size_t>(k)];
  Armed = 1;
  if (RunInfo.Matched == 0) FindMatch();
}

void TAvgManage::LumpClicked(int32_t x, int32_t y) {
  if (!CanClickLump() || !scene_) return;
  const int j = scene_->LumpAt(x, y);
  if (j == 0) return;
  ResetRunner();
  const TLump& lump = *scene_->Lumps.At(j);
  RunInfo.ListLen = lump.EventCount;
  for (int k = 1; k <= lump.EventCount; ++k)
    RunInfo.List[static_cast<size_t>(k)] = lump.EventIndex[static_cast<size_t>(k)];
  Armed = 1;
}

void TAvgManage::LeaveClicked() {
  StartHeadList();
  if (RunInfo.Running == 0) EndCGScene();
}

void TAvgManage::AnswerOk() {
  Answer = kAnswerOk;
  TalkClosed();
}

void TAvgManage::AnswerCancel() {
  Answer = kAnswerCancel;
  TalkClosed();
}

void TAvgManage::AnswerClose() {
  Answer = kAnswerClosed;
  TalkClosed();
}

void TAvgManage::AnswerChoice(int line) {
  // "3" followed by the line: a list holds at most ten lines.
  if (line < 0 || line > 9) {
    platform::LogError("error: story choice line " + std::to_string(line) + " out of 0..9");
    return AnswerClose();
  }
  Answer = static_cast<uint8_t>(30 + line);
  TalkClosed();
}

void TAvgManage::RunStep() {
  if (CGRunning == 0 || Armed == 0) return;
  if (RunInfo.Matched == 0) FindMatch();
  RunResults();
  if (RunInfo.Running != 0) Advance();
  if (RunInfo.Running == 0) StopRunner();
}

bool TAvgManage::Holds(const TCdnFields& c, bool previous) const {
  switch (c.Category) {
    case 0:
    case 1:
      return true;
    case 2:
      return CurrentSurface && CurrentSurface->ItrIndex == c.Kind && AnswerCodeValid(c.SubKind) && Answer == c.SubKind;
    case 3: {
      if (c.Kind != 1 || c.SubKind == 0 || c.SubKind > 8) return previous;
      const actors::THuman* me = Player();
      const uint8_t body = me ? me->BodyKind : 0;
      switch (c.SubKind) {
        case 5:
          return body == 1 || body == 2;
        case 6:
          return body == 3 || body == 4;
        case 7:
          return body == 1 || body == 3;
        case 8:
          return body == 2 || body == 4;
        default:
          return body == c.SubKind;
      }
    }
    default:
      return false;
  }
}

void TAvgManage::FindMatch() {
  TRunCGInfo& r = RunInfo;
  try {
    if (r.Running == 0) {
      r.Pos = 1;
      r.CdnIndex = 1;
      r.ResultIndex = 1;
      r.Running = 1;
    }
    if (!scene_) throw RangeFault("no story scene");
    bool previous = false;
    for (int j = r.Pos; j <= r.ListLen; ++j) {
      const TEveData* eve = scene_->Eves.At(r.List[static_cast<size_t>(j)]);
      if (!eve) throw RangeFault("story event " + std::to_string(r.List[static_cast<size_t>(j)]) + " is empty");
      r.CurrentEve = eve;
      int i = 0, g = 0;
      bool skip = false;
      for (int k = r.CdnIndex; k <= eve->CdnCount; ++k) {
        if (skip) {
          if (k < r.CdnIndex) continue;
          skip = false;
        }
        ++i;
        const TCdnData& c = eve->Cdns.at(static_cast<size_t>(k));
        const bool holds = Holds(c, previous);
        previous = holds;
        if (c.Link != 0 || i == 1) g = GroupSize(c.Link);
        if (holds && g > i) {
          ++r.CdnIndex;
          continue;
        }
        if (holds) {
          r.CdnIndex = static_cast<uint8_t>(r.CdnIndex - (g - 1));
          r.Pos = static_cast<uint16_t>(j);
          r.Matched = 1;
          CurEve = eve->Index;
          CurCdn = r.CdnIndex;
          CurResult = r.ResultIndex;
          return;
        }
        r.CdnIndex = static_cast<uint8_t>(r.CdnIndex + (g - i + 1));
        r.ResultIndex = 1;
        skip = true;
        i = 0;
        g = 0;
      }
      r.Pos = static_cast<uint16_t>(j + 1);
      r.CdnIndex = 1;
      r.ResultIndex = 1;
    }
    r.Running = 0;
    r.Matched = 0;
    r.Pos = 1;
    r.CdnIndex = 1;
    r.ResultIndex = 1;
    Armed = 0;
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("story scene: ") + e.what());
    r.Running = 0;
    r.Matched = 0;
  }
}

void TAvgManage::RunResults() {
  if (RunInfo.Matched == 0 || WaitingBox != 0 || !scene_) return;
  try {
    const TEveData* eve = scene_->Eves.At(CurEve);
    if (!eve) throw RangeFault("story event " + std::to_string(CurEve) + " is empty");
    const TCdnData& c = eve->Cdns.at(CurCdn);
    int last = 0;
    for (int k = CurResult; k <= c.ResultCount; ++k) {
      last = k;
      if (Perform(c.Results.at(static_cast<size_t>(k)))) break;
    }
    if (last != 0) CurResult = static_cast<uint8_t>(last + 1);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("story result: ") + e.what());
  }
}

void TAvgManage::Advance() {
  TRunCGInfo& r = RunInfo;
  if (WaitingBox != 0) return;
  try {
    const TEveData* eve = r.CurrentEve;
    if (!eve || r.CdnIndex > eve->CdnCount) {
      r.Running = 0;
      return;
    }
    const TCdnData& c = eve->Cdns.at(r.CdnIndex);
    if (CurResult > c.ResultCount) {
      r.Matched = 0;
      r.ResultIndex = 1;
      r.CdnIndex = static_cast<uint8_t>(r.CdnIndex + GroupSize(c.Link));
    }
    if (r.CdnIndex > eve->CdnCount) {
      r.CdnIndex = 1;
      ++r.Pos;
    }
    if (r.Pos > r.ListLen) {
      r.Running = 0;
      r.Pos = 1;
    }
  } catch (const std::exception&) {
    r.Running = 0;
  }
}

bool TAvgManage::Perform(const TResultData& result) {
  switch (result.Category) {
    case 1:
      Command(result);
      return result.Kind == 6 || result.Kind == 7;
    case 2:
      if (result.Kind != 1 && result.Kind != 2) return false;
      ShowTalk(result);
      return true;
    case 3:
      if (result.Kind != 1) return false;
      ShowChoiceBox(result);
      return true;
    case 4:
      if (result.Kind == 2) net::FConnect().SendMsg(net::MsgSightseeing, 21, 0);
      if (result.Kind == 1 || result.Kind == 2) EndCGScene();
      return true;
    case 5:
      ShowChoiceBox(result);
      return true;
    default:
      return false;
  }
}

void TAvgManage::Command(const TResultData& r) {
  const uint16_t a = r.SubKind, b = r.Value1;
  const int32_t c = r.Value2, d = r.Value3;
  const auto byte = [](int64_t v, const char* what) {
    if (v < 0 || v > 255) throw RangeFault(std::string("story command ") + what + " " + std::to_string(v));
    return static_cast<uint8_t>(v);
  };
  switch (r.Kind) {
    case 1:
      return SetBackground(c, a);
    case 2:
      return PlaySound(c, a);
    case 3:
    case 8:
      return ShowPlayerActor(b, byte(a, "variant"), c, r.Kind == 8 ? 1 : 0);
    case 4:
    case 9:
      return ShowNpcActor(a, d, byte(b, "variant"), c, r.Kind == 9 ? 1 : 0);
    case 5:
      if (a == 1) {
        if (b == 1)
          ClearPlayerActors();
        else
          ClearNpcActors(static_cast<uint16_t>(d));
      } else if (a == 2) {
        ClearActors();
      }
      return;
    case 6:
      return a < 2 ? StartShake(c) : StartWait(c);
    case 7:
      return StartTremble(a == 1 ? 1 : 3, b, c);
    default:
      return;
  }
}

void TAvgManage::ShowTalk(const TResultData& r) {
  const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
  const auto talk = [&](uint16_t id) {
    const uint16_t row = tables ? tables->Talk.IndexOf(id) : 0;
    return row ? tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text) : std::string();
  };
  seams::TTalkPerson person;
  std::string text;
  uint8_t face = 0;
  if (r.Kind == 1) {
    const actors::THuman* me = Player();
    text = talk(r.SubKind);
    if (me) {
      person.Id = static_cast<uint32_t>(me->Id);
      person.PersonKind = 1;
      person.BodyKind = me->BodyKind;
      person.Name = me->Name;
    }
    face = static_cast<uint8_t>(std::min<uint16_t>(r.Value1, 255));
  } else {
    text = talk(r.Value1);
    speaker_.SetNpcData(r.SubKind);
    person.Id = r.SubKind;
    person.PersonKind = 3;
    person.NpcId = r.SubKind;
    person.Name = speaker_.Name;
    face = static_cast<uint8_t>(std::clamp<int32_t>(r.Value3, 0, 255));
  }
  WaitingBox = 1;
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  widgets::TQo_TalkMsgFormPlus* shown = AvgRunnerBox(widgets::TTalkBoxService::Dialogue::Cg, person, 1, 1);
  if (!shown) return TalkClosed();
  // Modal and unindented: the line holds the story until it is clicked away.
  shown->ShowTextThen(
      text, 0,
      [] {
        if (TEventManage* m = EventManage(); m && m->Avg) m->Avg->TalkClosed();
      },
      1, 0);
  if (auto* box = dynamic_cast<widgets::TAvgMsgForm*>(shown))
    box->SetExpression(face, person);
  else
    SetTalkState(person.Id, person.PersonKind, face == 0 ? 0 : static_cast<uint8_t>(face - 1));
  // An NPC's line speaks its talk id, on the talk box: the voice is not cut
  // when the story's box closes.
  if (r.Kind != 1) boxes.PlayTalkVoice(widgets::TTalkBoxService::Dialogue::Talk, r.Value1);
}

void TAvgManage::ShowChoiceBox(const TResultData& r) {
  using Dialogue = widgets::TTalkBoxService::Dialogue;
  // Below 2 the talk box (the story box while the story shows), 2 the story
  // question box, 3 and above the story box.
  const Dialogue box = r.Value1 < 2    ? (Active ? Dialogue::Story : Dialogue::Talk)
                       : r.Value1 == 2 ? Dialogue::StoryChoice
                                       : Dialogue::Story;
  const TCGSurface* surface = r.SubKind <= kCGSlots ? Surfaces[r.SubKind].get() : nullptr;
  CurrentSurface = surface;
  // A surface that shows no box, or none at all, counts as closed.
  if (r.SubKind == 0 || !surface || surface->Style != 0) {
    Answer = kAnswerClosed;
    return;
  }
  const gamedb::TGameTables* tables = context_.Tables ? context_.Tables() : nullptr;
  std::string buffer, question, choices;
  int buttons = 0;
  for (int k = 1; k <= surface->LineCount; ++k) {
    const TCGSurface::TLine& line = surface->Lines[static_cast<size_t>(k)];
    std::string text;
    if (line.Source == 1 && tables)
      if (const uint16_t row = tables->Talk.IndexOf(line.Id))
        text = tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text);
    switch (line.Kind) {
      case 1:
        buffer += text;
        question += buffer;
        buffer.clear();
        break;
      case 2:
        ++buttons;
        buffer.clear();
        break;
      case 3:
        buffer += text;
        choices += buffer + "\r";
        buffer.clear();
        break;
      case 4:
        buffer.clear();
        break;
      default:
        break;
    }
  }
  seams::TTalkPerson person;
  if (r.Kind == 1) {
    if (const actors::THuman* me = Player()) {
      person.Id = static_cast<uint32_t>(me->Id);
      person.PersonKind = 1;
      person.BodyKind = me->BodyKind;
      person.Name = me->Name;
    }
  } else {
    speaker_.SetNpcData(r.Kind);
    person.Id = r.Kind;
    person.PersonKind = 3;
    person.NpcId = r.Kind;
    person.Name = speaker_.Name;
  }
  WaitingBox = 1;
  const auto avg = []() -> TAvgManage* {
    TEventManage* m = EventManage();
    return m ? m->Avg.get() : nullptr;
  };
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  // The player asks in the large look without the portrait flag, an NPC with both.
  widgets::TQo_TalkMsgFormPlus* shown = AvgRunnerBox(box, person, 1, r.Kind == 1 ? 0 : 1);
  const auto ok = [avg] {
    if (TAvgManage* a = avg()) a->AnswerOk();
  };
  const auto cancel = [avg] {
    if (TAvgManage* a = avg()) a->AnswerCancel();
  };
  const auto close = [avg] {
    if (TAvgManage* a = avg()) a->AnswerClose();
  };
  // Not modal, unindented.
  if (!shown && choices.empty()) {
    AnswerCancel();
  } else if (!shown) {
    AnswerClose();
  } else if (!choices.empty()) {
    shown->AskChoice(
        question, choices,
        [avg](int32_t line, int32_t) {
          if (TAvgManage* a = avg()) a->AnswerChoice(line);
        },
        close, 0, 0);
  } else if (buttons == 2) {
    shown->Ask(question, 0, ok, cancel, 0);
  } else {
    shown->Ask3(question, 0, ok, cancel, close, 0);
  }
  if (surface->LineCount >= 1) boxes.PlayTalkVoice(Dialogue::Talk, static_cast<int32_t>(surface->Lines[1].Id));
}

}  // namespace events
