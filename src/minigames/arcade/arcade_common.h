#pragma once
// What the arcade machines share: the two token items and the pay modes, the
// bag tests that guard a prize, the items of the prize tables, the payment
// and play-again questions on the two question boxes, the notices, and the
// machines' finish. Every text handled here is Big5.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/types.h"
#include "minigames/sport_manage.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace minigames::arcade {

inline constexpr uint16_t kToken1 = 34007, kToken2 = 34008;

// How a try is paid: 0 not yet, 1 account points, 2 and 3 the token items.
enum TPayMode : uint8_t { kUnpaid = 0, kPayPoints = 1, kPayToken1 = 2, kPayToken2 = 3 };
// The token item of pay mode 2 or 3; 0 for another mode.
uint16_t TokenOf(uint8_t payMode);
// The count of an item over the carried bag (the token items).
int32_t TokenCount(uint16_t item);
// The player carries any token of either kind.
bool CarriesTokens();
// Empty cells of the carried bag grid (1..50), and whether one is left.
int32_t FreeBagCells();
inline bool HasFreeBagSlot() { return FreeBagCells() > 0; }

// ---- the item table: nothing, 0 or -1 for an id the table lacks
bool ItemKnown(uint16_t id);
// The record's name (up to 14 bytes), whole.
std::string ItemName(uint16_t id);
std::string ItemDescription(uint16_t id);
uint8_t ItemLevel(uint16_t id);
int32_t ItemIcon(uint16_t id);
// A prize id of a 32-bit field: above 65535 it names no item and is
// dropped with a log line.
std::optional<uint16_t> PrizeItemId(uint32_t id, const char* machine);
// "[ " + name + " ]" with the name cut to 14 bytes on a whole character.
std::string BracketedName(uint16_t id);
// "得到  [" + name, cut to 21 bytes, "]！", the whole cut to 24 bytes (the
// capsule and the slot machines' announcement).
std::string ObtainedText(const std::string& name);
// The slot machines' prize hint: the name and what it adds to equipment.
std::string SocketHint(uint16_t id);

// ---- texts of the questions
std::string PointsLeft(int32_t points);  // "剩餘點數:" + points
std::string TokensLeft(uint16_t item);   // "剩餘代幣數:" + count + "個"
std::string Decimal(int64_t value);

// ---- notices: on NoticeBox, or the centre box (MidNoticeBox)
using widgets::Notice;
void MidNotice(const std::string& big5, int32_t ms);
inline constexpr int32_t kRefusalMs = 1300;
// The refusals the machines share.
inline constexpr const char* kTooFewPoints = "點數不足，請補充！";
inline constexpr const char* kTooFewTokens = "代幣數不足喔";
inline constexpr const char* kBagFull = "物品欄已滿\r請先清出空間以獲得獎品";
inline constexpr const char* kBagNoRoom = "物品欄空間不足\r請先清出空間以獲得獎品";

// ---- the questions. A box that is not made drops the question (logged).
// An answer runs on the machine of that id while it exists: the server may
// end the game while its question is still open.
template <class Machine, class Action>
std::function<void()> Answer(uint8_t id, Action action) {
  return [id, action] {
    TSportManage* manager = SportManage();
    if (auto* machine = manager ? dynamic_cast<Machine*>(manager->Game(id)) : nullptr) action(*machine);
  };
}
template <class Machine>
std::function<void()> Answer(uint8_t id, void (Machine::*method)()) {
  return Answer<Machine>(id, [method](Machine& machine) { (machine.*method)(); });
}
// The same for a choice's picked line.
template <class Machine>
std::function<void(int32_t)> AnswerLine(uint8_t id, void (Machine::*method)(int32_t)) {
  return [id, method](int32_t line) {
    TSportManage* manager = SportManage();
    if (auto* machine = manager ? dynamic_cast<Machine*>(manager->Game(id)) : nullptr) (machine->*method)(line);
  };
}
using Dialogue = widgets::TTalkBoxService::Dialogue;
// A yes/no question on AskBox or TalkBox; with dialogOnlyOff the box's
// dialogue-only mode is switched off first.
void AskOn(Dialogue box, const std::string& big5, uint8_t modal, std::function<void()> onOk,
           std::function<void()> onCancel, bool dialogOnlyOff = true);
// "要用那種方式進行呢？" with the lines 點數, 遊樂代幣, 歡樂代幣 on AskBox, the
// player beside it; the picked line (0-based) goes to onChoose.
void AskPayChoice(std::function<void(int32_t)> onChoose, std::function<void()> onClose, uint8_t indent = 0);
// The question box is up.
bool AskBoxShown();
// The three lines of the payment choice on TalkBox: 0 the points question,
// 1 and 2 the token question of 34007 and 34008; each OK pays on the machine.
template <class Machine>
void AskChosenPayment(uint8_t id, int32_t line, uint8_t modal, const std::string& pointsQuestion,
                      std::string (*tokensQuestion)(uint16_t), void (Machine::*payPoints)(),
                      void (Machine::*payTokens)(uint16_t)) {
  if (line == 0) return AskOn(Dialogue::Talk, pointsQuestion, modal, Answer(id, payPoints), nullptr);
  if (line != 1 && line != 2) return;
  const uint16_t token = line == 1 ? kToken1 : kToken2;
  AskOn(Dialogue::Talk, tokensQuestion(token), modal,
        Answer<Machine>(id, [payTokens, token](Machine& machine) { (machine.*payTokens)(token); }), nullptr);
}

// A machine's window as the boxing, claw and dig machines have it: no
// picture of its own, W x H at (230, 30) with the borders 75, 90, 53, 80,
// and its exit button "Hunting_Exit_Btn" (tag 6, "離開") at the place, whose
// press runs onPress.
widgets::TQo_FixedButton* SetUpMachineWindow(widgets::TQo_Form& window, const char* className, int32_t w, int32_t h,
                                             TPoint exitAt, std::function<void()> onPress);

// The back buffer filled with colour 0 (before a full-screen background).
void ClearBackBuffer();

// ---- finishing: a 50 ms pause, the music off, the result to the server
void PlayMachineMusic();
void FinishMachine(uint8_t result);

// Joins every machine to the manager.
void RegisterArcadeMachines(TSportManage& manager);

}  // namespace minigames::arcade
