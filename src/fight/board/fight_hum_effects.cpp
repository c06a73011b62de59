// What a landed hit does to its target: misses, statuses put on and taken
// off, the HP and SP shares of a hit spread over several, the kill line in
// the chat, and the kill flash of a monster falling to 0 HP.
#include <algorithm>
#include <cmath>
#include <string>

#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "platform/system/random.h"
#include "seams/hud.h"

namespace fight {

namespace {

namespace SkillOff = gamedb::SkillOffset;

constexpr uint8_t kFightHumEffectsHpAttr = 25, kSpAttr = 26;
constexpr uint16_t kFailingSkill = 60046;
constexpr uint8_t kDyingMode = 8;
constexpr int32_t kFailRise = 200, kAtOnceRise = 150;
constexpr double kFailSpeed = 0.24, kAtOnceSpeed = 0.12;
constexpr uint8_t kFixedDigits = 3, kHpDigits = 8, kSpDigits = 9;
// The skill record's permanent mark, and the status code of the round's
// status messages.
constexpr uint16_t kPermanentByte = 20;  // the last byte of the name field
constexpr uint16_t kStatusCodeByte = SkillOff::Byte52;
constexpr uint8_t kPairedSlot3 = 172, kPairedTimed7 = 55, kFlagged53 = 53, kHpTimedCode = 58;
// Skills whose status replaces the one before it.
constexpr uint16_t kReplacingSkills[] = {17013, 17018};

int32_t FightHumEffectsRounded(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool OwnKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }

}  // namespace

void TFightHum::ApplyEffectsAt(int32_t x, int32_t y, uint8_t hits) {
  const uint8_t occupant = Field() ? Field()->FighterAtCell(x, y) : 0;
  for (size_t i = Effects.size(); i-- > 0;) {
    TEffectRecord& r = Effects[i];
    const bool here = r.CellX == x && r.CellY == y;
    if (!here && (occupant == 0 || Field()->FighterAtCell(r.CellX, r.CellY) != occupant)) continue;
    if (TFightHum* target = occupant ? Field()->Fighter(occupant) : nullptr) {
      ApplyEffect(*target, r, hits);
      if (r.HitCount < hits) return;
    }
    Effects.erase(Effects.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void TFightHum::ApplyEffect(TFightHum& t, TEffectRecord& r, uint8_t hits) {
  const bool wasAlive = t.Hp > 0;
  // The reaction motion itself was chosen when the performer set its targets up.
  if (r.Reaction <= 2) t.HitDone = 1;
  if (r.Reaction == 1 || r.Reaction == 2) t.HitApplied = 1;
  ++r.HitCount;
  if (r.Result == 0) {
    if (r.Skill == kFailingSkill && Field()) {
      const TPoint at{t.MapX, t.MapY + Field()->CellHeightOffset(t.CellX, t.CellY)};
      t.Numbers.Add("Fail", kFixedDigits, kHpDigits, kFailSpeed, at, {at.X, at.Y - kFailRise}, Field()->NumberView());
    }
    if (Slot < t.MissedBy.size()) t.MissedBy[Slot] = 1;
    t.HitApplied = 1;
    return;
  }
  if (r.Result != 1) return;

  const uint8_t kind = SkillByte(r.Skill, SkillOff::Category);
  const uint8_t status = SkillByte(r.Skill, kStatusCodeByte);
  if (kind == 5 || kind == 16) {
    t.RemoveStatus(status);
  } else {
    for (uint8_t k = 1; k <= r.EntryCount; ++k) t.TakeEntry(*this, r, k, hits, status);
  }
  // The whole amount is split over the motion's hits once, at the first.
  if (r.Reaction != 4 && r.HitCount == 1) t.NumbersShownBy = t.SplitHit(r)->Slot;

  int32_t total = t.Hp;
  for (uint8_t k = 1; k <= r.EntryCount; ++k)
    if (r.Codes[k] == kFightHumEffectsHpAttr) total += r.Signs[k] == 1 ? -int32_t{r.Applied[k]} : int32_t{r.Applied[k]};
  if (total < 1) {
    const actors::THuman* local = Field() ? Field()->Manager().LocalPlayer() : nullptr;
    const bool byLocal = local && (Kind == 1 || Kind == 2) && Id == local->Id;
    if (t.Kind != 2 && byLocal) base::Service<seams::Hud>().ShowOfficer(static_cast<uint32_t>(t.Id), 1);
    if (wasAlive && local) {
      std::string line;
      if ((t.Kind == 1 || t.Kind == 2) && t.Id == local->Id)
        line = base::Big5Text("你被") + Name + base::Big5Text("打死了");
      else if ((t.Kind == 4 || t.Kind == 24) && t.OwnerId == static_cast<uint32_t>(local->Id))
        line = t.Name + base::Big5Text("被") + Name + base::Big5Text("打死了");
      if (!line.empty()) chat::AddTalkLine(local->Id, line, 0, 255);
    }
    t.DiedThisRound = 1;
    t.SetEffectMode(kDyingMode);
  }

  // The hit's shares reach the attributes as the hit lands, on the fighter
  // whose numbers show them: a guardian bears what its ward is dealt, and the
  // round's reset then finds its target reached. At once (4) the target bears
  // them and the amounts float up as well.
  TFightHum* bearer = &t;
  if (r.Reaction != 4 && t.NumbersShownBy != 0 && Field())
    if (TFightHum* shown = Field()->Fighter(t.NumbersShownBy); shown && shown->Used) bearer = shown;
  for (uint8_t k = 1; k <= r.EntryCount; ++k) {
    const uint8_t code = r.Codes[k];
    if (code != kFightHumEffectsHpAttr && code != kSpAttr) continue;
    bearer->ChangeStat(code, r.Signs[k], r.Applied[k]);
    if (r.Reaction != 4 || !Field()) continue;
    const TPoint at{t.MapX, t.MapY};
    t.Numbers.Add(std::to_string(r.Applied[k]), kFixedDigits, code == kFightHumEffectsHpAttr ? kHpDigits : kSpDigits,
                  kAtOnceSpeed, at, {at.X, at.Y - kAtOnceRise}, Field()->NumberView());
  }
  if (Field()) Field()->NoteResult(t);
  if (Field() && bearer != &t) Field()->NoteResult(*bearer);
}

void TFightHum::RemoveStatus(uint8_t c) {
  // A status taken off takes its status effect along.
  auto clearSlot = [this](size_t slot) {
    StopStatusEffect(Statuses[slot].Skill, 0);
    Statuses[slot] = {};
  };
  auto clearTimed = [this](size_t entry) {
    StopStatusEffect(SubSlots[entry].Skill, 0);
    SubSlots[entry] = {};
  };
  if (c >= 1 && c <= 50) {
    if (Statuses[2].Kind == c) clearSlot(2);
  } else if (c == 51) {
    clearTimed(5);
  } else if (c == 52) {
    clearTimed(2);
  } else if (c == 53 || c == 55) {
    clearTimed(7);
    if (c == 55 && Combination == 1) Combination = 0;
    if (c == 53) Status53 = 0;
  } else if (c == 58) {
    clearTimed(6);
  } else if (c == 59) {
    clearTimed(1);
  } else if (c == 64) {
    clearTimed(8);
  } else if (c == 80) {
    for (size_t slot : {2, 1, 3})
      if (SkillByte(Statuses[slot].Skill, kPermanentByte) != 1) clearSlot(slot);
  } else if (c >= 101 && c <= 170) {
    if (Statuses[1].Kind == c) clearSlot(1);
  } else if (c >= 171 && c <= 240) {
    if (Statuses[3].Kind == c) {
      clearSlot(3);
      if (c == kPairedSlot3 && Combination == 2) Combination = 0;
    }
  }
}

void TFightHum::TakeEntry(const TFightHum& actor, TEffectRecord& r, uint8_t k, uint8_t hits, uint8_t status) {
  for (uint16_t replacing : kReplacingSkills)
    if (r.Skill == replacing) Statuses[2].Done = 0;
  const uint16_t skill = r.Skill;
  const int32_t first = r.Values[1];
  // Every status put in a slot or timed entry shows its status effect in
  // layer 0, as the fight events' statuses do.
  auto putSlot = [this, status, skill](size_t slot) {
    Statuses[slot] = {status, skill, 0};
    StartStatusEffect(skill, 0);
  };
  auto putTimed = [this, status, skill](size_t entry, int32_t value) {
    SubSlots[entry] = {status, skill, value, 0};
    StartStatusEffect(skill, 0);
  };
  switch (r.Codes[k]) {
    case 221:
      putSlot(2);
      return;
    case 222:
      putSlot(1);
      return;
    case 223:
      if (status == kPairedSlot3 && SubSlots[7].Kind == kPairedTimed7) {
        StopStatusEffect(SubSlots[7].Skill, 0);
        SubSlots[7] = {};
        Combination = 0;
      } else {
        putSlot(3);
      }
      return;
    case 224:
      putSlot(5);
      return;
    case 225:
    case 226:
    case 227:
    case 228:
    case 229:
      putTimed(static_cast<size_t>(r.Codes[k] - 224), first);
      return;
    case 230:
      if (status == kPairedTimed7 && Statuses[3].Kind == kPairedSlot3) {
        StopStatusEffect(Statuses[3].Skill, 0);
        Statuses[3] = {};
        Combination = 0;
      } else {
        putTimed(7, 0);
        if (status == kFlagged53) Status53 = 1;
      }
      return;
    case 232:
      putTimed(6, 0);
      if (status != kHpTimedCode) return;
      // A code-58 status becomes an HP entry, taken over the hits.
      r.Codes[k] = kFightHumEffectsHpAttr;
      Distribute(r, k, hits, actor.Acting != 0);
      return;
    case 233:
      putTimed(8, first);
      return;
    case 234:
    case 235:
      // The skill's effect alone, in layer 1 or 2; no status is kept.
      StartStatusEffect(skill, static_cast<uint8_t>(r.Codes[k] - 233));
      return;
    case 236:
      putSlot(4);
      return;
    default:
      Distribute(r, k, hits, true);
      return;
  }
}

void TFightHum::Distribute(TEffectRecord& r, uint8_t k, uint8_t hits, bool keep) {
  if (r.HitCount >= hits) {
    r.Applied[k] = r.Remaining[k];
    r.Remaining[k] = 0;
  } else {
    int32_t share = r.Values[k] / std::max<int32_t>(hits, 1);
    share = FightHumEffectsRounded(platform::Random(FightHumEffectsRounded(share * 0.4)) + share * 0.8);
    if (r.Remaining[k] - share < 0) {
      r.Applied[k] = r.Remaining[k];
      r.Remaining[k] = 0;
    } else {
      r.Remaining[k] = static_cast<uint16_t>(r.Remaining[k] - share);
      r.Applied[k] = static_cast<uint16_t>(share);
    }
  }
  if (!keep) return;
  LastHitCount = r.EntryCount;
  LastHitAmounts[k] = r.Applied[k], LastHitCodes[k] = r.Codes[k], LastHitSigns[k] = r.Signs[k];
}

void TFightHum::ChangeStat(uint8_t code, uint8_t subtract, int32_t amount) {
  const int32_t old = GetAttr(code);
  SetAttr(code, old + (subtract == 1 ? -amount : amount));
  if (code != kFightHumEffectsHpAttr || old <= 0 || GetAttr(code) > 0 || OwnKind(Kind)) return;
  TFightHum* flashed = Field() ? Field()->Fighter(Field()->FighterAtCell(CellX, CellY)) : this;
  if (!flashed || flashed->Slot == 0) flashed = this;
  const uint16_t motion = Field() && flashed->Slot < kFighterSlots ? Field()->Attacks[flashed->Slot]->ActionCode : 0;
  if (motion != 257 && motion != 259 && motion != 260 && Block.MountKind == 0) {
    if (media::TMLight* light = flashed->StartKillFlash())
      light->SetSound(flashed->KillFlashPicture().Start, "Seb0052.wav");
    if (!flashed->DrawsOwnFigure(1))
      if (media::TMLight* mark = Field() ? Field()->FighterLight(*flashed, flashed->KillMarkLight) : nullptr)
        mark->Start("S10136", 13, 1, 80);
  }
  HitFlag = 0;
}

media::TMLight* TFightHum::StartKillFlash() {
  KilledFlash = 1;
  media::TMLight* light = Field() ? Field()->FighterLight(*this, KillLight) : nullptr;
  if (!light) return nullptr;
  const TFlashPicture flash = KillFlashPicture();
  light->Start(flash.Name, flash.Frames, flash.Start, flash.Interval);
  return light;
}

TFightHum::TFlashPicture TFightHum::KillFlashPicture() const {
  TFlashPicture p;
  if (DrawsOwnFigure(1)) {
    const uint8_t byte89 = Kind == 1 || Kind == 2 ? 0 : NpcByte(Id, 89);
    p.Name = byte89 != 0 && byte89 != 2 ? "S10556" : "S10557";
  } else if (LookNo == 289 || LookNo == 293) {
    p.Name = "S10540";
    p.Frames = 6;
  } else {
    p.Name = "S10130";
  }
  return p;
}

}  // namespace fight
