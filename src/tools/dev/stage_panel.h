#pragma once
// The stage-event test panel (TPF_MenuForm): the stage requests of group 88
// by hand, and teleports through the server to a recorded position or to a
// map NPC, the positions going through the tools' TPF_Stack.
#include <cstdint>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace tools {

class TPF_MenuForm : public widgets::TQo_Form {
 public:
  TPF_MenuForm();

  void EnterPress();     // "進入": the walk stopped, 88/1
  void SucceedClick();   // "成功": 88/4
  void FailClick();      // "失敗": 88/3
  void ClearClick();     // "清空紀錄": 88/5
  void EndClick();       // "結束返回": 88/5, then 88/6
  void RecordPress();    // "紀錄2": the player's scene and map position pushed
  void ReturnPress();    // "返回2": 88/2 of the record popped
  void TeleportPress();  // "Teleport": to the map NPC of the slot typed
  void SpinPress();      // "陀螺": the walk order again

  widgets::TQo_Editor* NpcEdit = nullptr;  // "NPCIDX"
};

}  // namespace tools
