// The field's late overlays, drawn by the frame after the scene: the
// fighters' overhead information, the attacking side's think time and the
// attack hint over a fighter.
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/text/text_writer.h"
#include "seams/missions.h"

namespace fight {

namespace {

constexpr uint8_t kEffectOutline = 2;
constexpr int32_t kThinkCentreX = 415, kThinkY = 45;
constexpr uint8_t kHiddenInfoNpcKind = 23;
constexpr uint8_t kShortMemory = 2;
constexpr int32_t kDungeonTimeX = 9, kDungeonTimeY = 205;
constexpr int32_t kLockTextDx = -25, kLockTextDy = 32;

}  // namespace

bool TFightField::AttackHintShown() const {
  if (CurrentSlot < 1 || !CommandPhase || CommandsSent || AttackHint.ClickCommandSent || AttackHint.HintSlot < 1 ||
      AttackHint.HintSlot > 100)
    return false;
  const TFightHum& f = *Fighters[AttackHint.HintSlot];
  return f.Id != 0 && f.Used;
}

void TFightField::DrawFighterInfos() {
  if (Ground() && !GroundReady()) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    TFightHum& f = *Fighters[slot];
    if (!f.Used || f.Hidden || IsFighterHidden(slot)) continue;
    // A kind-23 NPC shows no overhead information at all.
    if (f.NpcKind != kHiddenInfoNpcKind) f.DrawInfo(0, 0, f.Side);
    // The emotion a player fighter shows (32/1) floats over its head.
    if (f.EmotionNo != 0) f.DrawEmotion();
  }
  if (actors::SpriteWorld().MemoryMode() == kShortMemory)
    media::TextWriter.TextOutSmall(600, 515, kEffectOutline, kWhite, 0, 0, 0, base::Big5Text("掛機模式"), nullptr, 0);
  base::Service<seams::Missions>().DrawTimeLeft(kDungeonTimeX, kDungeonTimeY, true);
}

void TFightField::DrawLateOverlays() {
  if (Ground() && !GroundReady()) return;
  DrawFighterInfos();
  if (CommandTimeLeft == 255 && ThinkTimeShown && CommandPhase && ThinkTimeLeft <= 127) {
    const std::string text = base::Big5Text("進攻方剩餘思考時間:") + std::to_string(ThinkTimeLeft);
    const int32_t x = kThinkCentreX - 6 * static_cast<int32_t>(text.size()) / 2;
    media::TextWriter.TextOutSmall(x, kThinkY, kEffectOutline, kWhite, 2, 0, 0, text, nullptr, 0);
  }
  if (AttackHintShown()) {
    const TFightHum& f = *Fighters[AttackHint.HintSlot];
    const int32_t x = f.ScreenX + f.DrawOffsetX - AttackHint.ViewBtnWidth / 2 - 45;
    const int32_t y = f.ScreenY + f.DrawOffsetY - f.FigureHeightOrDefault() - 30 - AttackHint.ViewBtnFrameHeight;
    media::TextWriter.TextOutSmall(x, y, kEffectOutline, kWhite, 0, 0, 0, base::Big5Text("可直接點選怪物進行攻擊"),
                                   nullptr, 0);
  }
  // The target-lock pick names itself beside the pointer.
  if (manager_.LockMode) {
    const TPoint pointer = actors::SpriteWorld().MainPointer();
    media::TextWriter.TextOutSmall(pointer.X + kLockTextDx, pointer.Y + kLockTextDy, kEffectOutline, kWhite, 0, 0, 0,
                                   base::Big5Text("請選擇鎖定目標"), nullptr, 0);
  }
}

}  // namespace fight
