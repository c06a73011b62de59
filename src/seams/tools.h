#pragma once
// The game-master console.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "net/messages/bag_messages.h"

namespace seams {

// The console manager's reply slot named by its current slot: what 199/3 carries.
struct GmReplySlot {
  uint16_t Slot = 0;
  uint32_t PlayerId = 0;
  double Time = 0;
  std::string Text;
};

class Tools {
 public:
  static constexpr std::string_view kOwner = "tools";
  virtual ~Tools() = default;
  // The mark form's two input boxes as typed: the mark id and the count. The
  // task view fills them before it asks for a mark message.
  virtual std::string MarkIdText() { return {}; }
  virtual std::string CountText() { return {}; }
  // The game-master target object (TQD_GMForm): ids A to E and bytes F1 to F4.
  struct GmTargets {
    uint32_t A = 0, B = 0, C = 0, D = 0, E = 0;
    std::array<uint8_t, 4> F{};
  };
  virtual GmTargets Targets() { return {}; }
  // The console (TGmForm): its byte and value, and its controls as typed.
  virtual uint8_t ConsoleByte() { return 0; }
  virtual uint32_t ConsoleValue() { return 0; }
  // The gold form's amount (26/1 give, 26/2 take).
  virtual int32_t GoldFormAmount() { return 0; }
  // The item request window (TNB_DebugGetItem) as typed (23/4).
  virtual net::DebugItemRequest DebugItemRequest() { return {}; }
  // The attribute records the developer menu prepared for 8/2.
  virtual std::string DebugAttributeRecords() { return {}; }
  enum class Control { IDEdit, StrEdit, ComboBox1, Memo6, Edit1, Edit3, GSIDEdit };
  virtual std::string ControlText(Control /*control*/) { return {}; }
  virtual GmReplySlot CurrentReply() { return {}; }
  // The monitor form's payload of the next 200 body (`TMonitorManager.RequestText`).
  virtual std::string MonitorRequest() { return {}; }
  // The record on top of the stage menu panel's stack (88/2).
  struct StageRecord {
    uint32_t Value = 0;
    uint16_t First = 0;
    uint16_t Second = 0;
  };
  virtual StageRecord StageMenuRecord() { return {}; }

  // A click on another player while a game-master pick (cursor modes 6, 7,
  // 8) waits: the cursor back, the id stored, 16/2, 16/3 or 16/4 sent.
  virtual void OfferGmPick(uint32_t /*playerId*/) {}
  // Every other player's record of group 4: the monitor renames the trace
  // slot that follows him (also known as GmNoteHumanAppear).
  virtual void RefreshWatchCaption(uint32_t /*playerId*/) {}
};

using ToolsSeams = base::ServiceList<Tools>;

}  // namespace seams
