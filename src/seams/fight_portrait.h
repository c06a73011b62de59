#pragma once
// The portrait frame of the fight subsystem (THJ_BattleHeadForm) as the role
// window and the partner menus reach it: plain values in, the framed
// portrait drawn where they place it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/service.h"
#include "base/types.h"

namespace seams {

class PortraitFrame {
 public:
  static constexpr std::string_view kOwner = "fight";
  virtual ~PortraitFrame() = default;
  // THJ_BattleHeadForm.SetHead: false when nothing new was stored (the old
  // portrait stays) or the portrait is not the framed kind.
  virtual bool SetHead(int32_t /*shape*/, int32_t /*frameKind*/, const std::string& /*name*/,
                       const std::array<uint8_t, 45>& /*looks*/, bool /*isPlayer*/) {
    return false;
  }
  // Moves the frame's top-left corner (TQo_GrBasic.SetPos).
  virtual void SetPos(TPoint /*at*/) {}
  // The frame's width as its last SetHead made it.
  virtual int32_t Width() { return 0; }
  // THJ_BattleHeadForm.DrawHead; dark for a partner without lives.
  virtual void DrawHead(bool /*dark*/) {}
};

using FightPortraitSeams = base::ServiceList<PortraitFrame>;

}  // namespace seams
