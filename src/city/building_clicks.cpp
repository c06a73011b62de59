// What a press on a building of the own city asks: the building chosen for a
// move or a finish, and the cancel, gate, reset and delete questions.
#include <string>

#include "base/big5_text.h"
#include "base/text_cut.h"
#include "city/struct_manage.h"
#include "widgets/notice_box.h"
#include "widgets/talk_box_service.h"

namespace city {

namespace {

constexpr const char* kWarText = "交戰狀態中,無法進行其他工作";

std::string B5(const char* utf8) { return base::Big5Text(utf8); }

// Gives nullptr for a state with no cancel wording; AskAboutBuilding then asks nothing and returns
// false.
const char* JobWord(uint8_t state) {
  switch (state) {
    case kStateBuilding:
      return "建築";
    case kStateRepairing:
      return "修復";
    case kStateUpgrading:
      return "升級";
    case kStateSearching:
      return "搜尋";
    default:
      return nullptr;
  }
}

// A piece joined to the question, cut on a whole character at the length the
// question may have reached.
void Join(std::string& text, const std::string& piece, int limit) { text = base::CutForDisplay(text + piece, limit); }

}  // namespace

// The result tells of war, not of a pick: true means a building was taken while Defending was set,
// false covers both a refused press and a pick in peace.
bool TStructManage::PickForMode(uint8_t recordNo) {
  const housing::RecBuilding* rec = Record(recordNo);
  if (!rec || (SelectionMode != 5 && SelectionMode != 6)) return false;
  const uint8_t mode = SelectionMode;
  // Cleared at once, so one choice serves one press; the copy in mode still decides the branch
  // below.
  SelectionMode = 0;
  const bool war = Defending != 0;
  if (war) widgets::NoticeBoxes().ShowText(B5(kWarText), 2000);
  PlaceRecord = {};
  PlaceRecord.SetKind(rec->Kind());
  PlaceRecord.SetOrientation(rec->Orientation());
  ModeRecord = recordNo;
  if (mode == 5) {
    // A move stays in placing mode 5 until the map click that MoveClick5 hands on; only a move
    // carries the level along.
    PlaceRecord.SetLevel(rec->Level());
    PlacingMode = 5;
    return war;
  }
  // Finishing needs no second click: it is asked for at the record's own cell, and the placing
  // mode is left in the same call.
  PlacingMode = 6;
  FinishNowClick({rec->X(), rec->Y()});
  CancelPlacing();
  return war;
}

// True means the press was used up by a question or a notice. A running job is looked at first, so
// delete and reset are offered only for a building in its normal state.
bool TStructManage::AskAboutBuilding(uint8_t recordNo) {
  const housing::RecBuilding* rec = Record(recordNo);
  const uint16_t slot = SlotOfRecord(recordNo);
  if (!rec || rec->Kind() == 0 || slot == 0 || PlacingMode != 0) return false;
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  if (JobSlotOf(rec->Kind(), recordNo) != 0) {
    if (RefuseAtWar()) return true;
    const char* word = JobWord(rec->State());
    if (!word) return false;
    // CancelJob takes no argument, so the record must be stored before the box opens.
    CancelRecord = recordNo;
    const std::string what = KindName(rec->Kind()) + B5("的") + B5(word);
    const bool gate = rec->State() == kStateBuilding && GateSupportedBy(recordNo) != 0;
    const std::string question =
        gate ? B5("若取消") + what + B5("的建築，城門也將被破壞，是否確定？") : B5("確定要取消") + what + B5("嗎");
    boxes.Ask(
        question, [this] { CancelJob(); }, [] {});
    return true;
  }
  if (rec->State() != kStateNormal) return false;
  ClickedSlot = slot;
  if (GateSupportedBy(recordNo) != 0) {
    boxes.Ask(
        B5("若刪除此建築，城門也將被破壞，是否確定？"), [this] { DeleteWithGates(); }, [] {});
    return true;
  }
  std::string question;
  if (rec->Kind() == kHandcart) {
    // Either limit refuses the reset: fortress level 1 with a figure of 49 still gets the
    // question, level 2 or a figure of 50 does not.
    if (FortressLevel() > 1) {
      widgets::NoticeBoxes().ShowText(B5("城市要塞等級超過1級，不可使用重置"), 2000);
      return true;
    }
    if (CityFigures[5] >= 50) {
      widgets::NoticeBoxes().ShowText(B5("繁榮度達50以上，不可使用重置"), 2000);
      return true;
    }
    question = B5("請問要讓城市重置至最初的狀態嗎");
  } else {
    // Each limit holds for the whole text so far, not for the piece. A name of four Chinese
    // characters (8 bytes in Big5) gives lengths 18, 26, 32 and 42, so nothing is cut.
    Join(question, B5("所選取的建設為#R#B"), 32);
    Join(question, KindName(rec->Kind()), 38);
    Join(question, "/#R/#B", 40);
    Join(question, ", " + B5("你想要? "), 48);
  }
  boxes.Ask(
      question, [this] { DeleteBuilding(); }, [] {});
  return true;
}

}  // namespace city
