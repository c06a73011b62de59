// THuman.DrawInfo: the name, profile, organisation and contest lines over a
// person, anchored above its figure and coloured by kind and side.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "actors/sprites/plate_cache.h"
#include "actors/sprites/sprite_set.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/vehicles.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/text/draw_font.h"
#include "media/text/text_writer.h"
#include "seams/fight.h"
#include "seams/shell.h"

namespace actors {
namespace {

// 24-bit colours, red in the low byte.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }
constexpr TColor kCyan = Rgb(0, 255, 255), kHumanInfoYellow = Rgb(255, 255, 0), kWhite = Rgb(255, 255, 255),
                 kOrange = Rgb(255, 148, 21), kPink = Rgb(247, 65, 231);
constexpr int32_t kShadowed = 2;
constexpr int32_t kLineHeight = 12;

bool IsPlayer(const TSpritePerson& p) { return p.Kind == 1 || p.Kind == 2; }
bool Between(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
uint8_t RecByte(std::span<const uint8_t> r, std::size_t at) { return at < r.size() ? r[at] : 0; }
uint16_t RecWord(std::span<const uint8_t> r, std::size_t at) {
  return at + 2 <= r.size() ? static_cast<uint16_t>(r[at] | r[at + 1] << 8) : 0;
}
bool BodyClass45(std::span<const uint8_t> rec) { return RecWord(rec, 81) / 1000 == 4 || RecWord(rec, 81) / 1000 == 5; }
constexpr std::size_t kPlateByteA = 56, kPlateByteB = 93;  // the record's two name-plate bytes

// True when no cell of a line drawn from (left, top) can reach the screen, so
// that a person out of view costs no glyph look-ups. The box holds every
// line the text could wrap into (one a byte at most, 8 pixels a byte at
// most) and each cell with its shadow.
bool PlateLineOffScreen(int32_t left, int32_t top, int32_t bytes) {
  const media::TDrawFont* font = media::DrawFont;
  if (font == nullptr || font->TargetWidth() <= 0 || font->TargetHeight() <= 0) return false;
  constexpr int32_t kCellRoom = 24;
  return left + 8 * bytes + kCellRoom < 0 || left - kCellRoom > font->TargetWidth() ||
         top + kLineHeight * bytes + kCellRoom < 0 || top - kCellRoom > font->TargetHeight();
}

// True when no line of at most `bytes` bytes centred on x, its pen between
// top and bottom, can reach the screen (PlateLineOffScreen holds for each),
// so that a person out of view lays out no plate at all.
bool CentredLinesOffScreen(int32_t x, int32_t top, int32_t bottom, std::size_t bytes) {
  const media::TDrawFont* font = media::DrawFont;
  if (font == nullptr || font->TargetWidth() <= 0 || font->TargetHeight() <= 0) return false;
  constexpr int64_t kCellRoom = 24;
  const int64_t n = static_cast<int64_t>(std::min<std::size_t>(bytes, 1u << 20));
  return int64_t(x) + 4 * n + kCellRoom < 0 || int64_t(x) - 4 * n - kCellRoom > font->TargetWidth() ||
         int64_t(bottom) + kLineHeight * n + kCellRoom < 0 || int64_t(top) - kCellRoom > font->TargetHeight();
}
// A pen inside the text's target: its lines may show.
bool InsideTextTarget(int32_t x, int32_t y) {
  const media::TDrawFont* font = media::DrawFont;
  return font != nullptr && x >= 0 && x <= font->TargetWidth() && y >= 0 && y <= font->TargetHeight();
}

// True when the name, profile and organisation lines over (x, y) outside a
// fight cannot reach the screen; in a listed scene (the only ones that scale
// the lines) with the person's scale lift.
bool NameLinesOffScreen(const THuman& h, int32_t x, int32_t y, bool listed) {
  const double lift = listed ? std::nearbyint((1.0 - h.DrawScale / 100.0) * h.NamePlateHeight * 1.5) : 0.0;
  const std::size_t bytes = std::max({h.Name.size(), h.ProfileText.size(), h.OrganName.size()});
  return std::abs(lift) < 1e6 && CentredLinesOffScreen(x, y - 45 + std::min(0, static_cast<int32_t>(lift)),
                                                       y - 10 + std::max(0, static_cast<int32_t>(lift)), bytes);
}
// The same for another player outside a fight in an unlisted scene, from the
// lines he has: the name 10 above y, the profile 27 and the organisation 45.
// With the pen anywhere from yLow to yHigh.
bool PlayerLinesOffScreen(const THuman& h, int32_t x, int32_t yLow, int32_t yHigh) {
  int32_t top = yLow - 10;
  std::size_t bytes = h.Name.size();
  if (!h.ProfileText.empty()) top = yLow - 27, bytes = std::max(bytes, h.ProfileText.size());
  if (!h.OrganName.empty()) top = yLow - 45, bytes = std::max(bytes, h.OrganName.size());
  return CentredLinesOffScreen(x, top, yHigh - 10, bytes);
}
// Whether a person's contest lines can show at all: most players have no
// wins and no score, and theirs ask the scene nothing.
bool HasContestLine(const THuman& h) {
  return (h.Kind == 1 && h.ChallengeWins > 1) || h.RoyaleWins != 0 || h.TeamPkScore != 0;
}
// The states that draw no lines over a person.
bool Textless(const THuman& h, bool localFight) {
  return ((h.NpcKind == 6 || h.NpcKind == 8 || h.NpcKind == 9) && !localFight) ||
         (h.Terrain == 2 && h.TeamState == 2) || h.TimedState == 2 || h.TimedState == 4 || h.Shown == 0;
}
// The lines' pen from the plate's top y: lower while the local player
// stands, from the hop's height while hopping.
int32_t LiftedPlateY(const THuman& h, int32_t y, bool localFight, const TSpritePerson* local) {
  if (!localFight && local && local->MoveOn == 0) y = h.ScreenY - h.NamePlateHeight / 2 - 10 - h.PlateLift;
  if (h.Hopping) y = h.HopY - h.NamePlateHeight - h.PlateLift;
  return y;
}
// The longest contest line: "團P賽第 " (8 bytes), a rank and a score of up
// to 11 digits each, " 名" and "勝".
constexpr std::size_t kContestLineBytes = 40;

// A line centred on x by its byte length, 16-pixel glyphs with a shadow;
// one of the person's kept plate while it is laid out.
void Centred(int32_t x, int32_t y, TColor colour, const std::string& big5) {
  const int32_t n = static_cast<int32_t>(big5.size());
  if (PlateLineOffScreen(x - 4 * n, y, n)) return;
  TPlateDraw* plate = ActivePlateDraw();
  if (plate && plate->Line(x - 4 * n, y, kShadowed, colour, 0, 8 * n, kLineHeight, big5)) return;
  media::TextWriter.TextOutKept(x - 4 * n, y, kShadowed, colour, 0, 8 * n, kLineHeight, big5);
}
void CentredSmall(int32_t x, int32_t y, TColor colour, const std::string& big5) {
  const int32_t n = static_cast<int32_t>(big5.size());
  if (PlateLineOffScreen(x - 3 * n + 2, y, n)) return;
  if (TPlateDraw* plate = ActivePlateDraw()) plate->Break();
  // Drawn every frame and changed rarely: from the line's kept picture.
  media::TextWriter.TextOutSmallKept(x - 3 * n + 2, y, kShadowed, colour, 0, 8 * n, kLineHeight, big5);
}

// A name in a fight: on its side's plate in white, or bare in its colour
// while the fight draws no plates.
void FightName(int32_t x, int32_t y, TColor colour, uint8_t side, const std::string& big5) {
  if (TPlateDraw* plate = ActivePlateDraw()) plate->Break();
  seams::Fight& fight = base::Service<seams::Fight>();
  if (fight.NamePlatesOff()) return CentredSmall(x, y, colour, big5);
  THumManage* manager = HumManage();
  if (media::TQo_CachePicDB* pictures = manager ? manager->Pictures() : nullptr) {
    const int32_t left = x - 3 * static_cast<int32_t>(big5.size()) + 2;
    gamedb::TDrawHelpers(*pictures).DrawTextBack(fight.IsSiegeFight(), left, y, big5, side);
  }
  CentredSmall(x, y, kWhite, big5);
}

// The world's answers a person's lines ask before their own fields; those
// only some lines ask are read at their first question in the pass.
struct TInfoWorld {
  TSpritePerson* Local = nullptr;
  bool InfoShown = false, Listed = false, FieldExists = false, FieldShown = false, PathOff = false;
  uint8_t StarMap = 0;
  std::array<int8_t, 7> Shows{-1, -1, -1, -1, -1, -1, -1};  // -1 not asked yet
  int8_t ListedAnyForm = -1, ListedInForm = -1, LocalSwims = -1;
  std::optional<int32_t> Scene;
};

TInfoWorld ReadInfoWorld(TSpriteWorld& w) {
  TInfoWorld world;
  world.Local = w.LocalPlayer();
  world.InfoShown = w.PersonInfoShown();
  world.StarMap = w.StarMapMode();
  world.Listed = w.ListedScene(true, true);
  world.FieldExists = w.FightFieldExists();
  world.FieldShown = w.FightFieldShown();
  world.PathOff = w.PathOverlayOff();
  return world;
}

int g_overheadPasses = 0;
TInfoWorld g_overheadWorld;

// Whether the lines over a rider of a partner move, by the partner's plate
// byte (MountedPlateY).
bool MountedPlate(const THuman& h) {
  return h.RidePartner == 1 && h.Swimming == 0 && !(g_overheadWorld.Listed && h.IsOnWater()) &&
         !(h.Terrain == 8 && h.VehicleState == 0);
}
// The pen of another player's lines out of a fight, before a partner moves it.
int32_t PeacePenY(const THuman& h) {
  return LiftedPlateY(h, h.ScreenY - h.NamePlateHeight - h.PlateLift, false, g_overheadWorld.Local);
}
int32_t MountedPlateY(const THuman& h, int32_t y, TSpriteWorld& w) {
  if (!MountedPlate(h)) return y;
  TSpritePerson* local = g_overheadWorld.Local;
  TSpritePerson* owner = local && local->Id == h.Id ? local : w.PlayerById(h.Id);
  TSpritePerson* partner = owner ? w.MountedPartner(*owner) : nullptr;
  if (!partner) return y;
  const std::span<const uint8_t> rec = w.NpcRecord(partner->Id);
  const uint8_t second = RecByte(rec, kPlateByteB);
  if (BodyClass45(rec) || second == 0) return y - h.MountLift + 30;
  return second == 1 ? y - h.MountLift + 98 : y;
}

bool Asked(int8_t& kept, auto ask) {
  if (kept < 0) kept = ask() ? 1 : 0;
  return kept != 0;
}
bool Shows(TSpriteWorld& w, TSpriteWorld::TInfoBox box) {
  return Asked(g_overheadWorld.Shows[static_cast<std::size_t>(box)], [&] { return w.ShowsInfo(box); });
}
bool ListedIn(TSpriteWorld& w, bool anyForm) {
  return Asked(anyForm ? g_overheadWorld.ListedAnyForm : g_overheadWorld.ListedInForm,
               [&] { return w.ListedScene(false, anyForm); });
}
bool LocalSwims() {
  TSpritePerson* local = g_overheadWorld.Local;
  return Asked(g_overheadWorld.LocalSwims, [&] { return local && local->IsSwimming(); });
}
int32_t PassScene(TSpriteWorld& w) {
  if (!g_overheadWorld.Scene) g_overheadWorld.Scene = w.LocalScene();
  return *g_overheadWorld.Scene;
}

}  // namespace

TOverheadPass::TOverheadPass() {
  if (g_overheadPasses++ == 0) g_overheadWorld = ReadInfoWorld(SpriteWorld());
}

TOverheadPass::~TOverheadPass() { --g_overheadPasses; }

int32_t THuman::NpcPlateHeight() {
  TSpriteWorld& w = SpriteWorld();
  const std::span<const uint8_t> rec = w.NpcRecord(Id);
  if (rec.empty()) return 0;
  const bool classBody = BodyClass45(rec);
  const uint16_t shape = classBody ? (RecWord(rec, 81) / 1000 == 4 ? 4000 : 5000) : RecWord(rec, 14);
  Trole_show* set = classBody ? w.SetNamed(shape == 4000 ? "004" : "005") : w.SelectRoleShow(shape);
  if (set == nullptr) return 0;
  set->LoadFrameInfo(shape, FrameNo, ActionRow);
  const int32_t top = static_cast<int32_t>(set->ImageY);
  const uint8_t a = classBody ? 0 : RecByte(rec, kPlateByteA), b = classBody ? 0 : RecByte(rec, kPlateByteB);
  int32_t h = 0;
  if (a == 1)
    h = 2 * set->FrameHeight;
  else if (b == 0)
    h = 106 - top;
  else if (b == 1)
    h = 166 - top;
  return h > 0 ? h : 0;
}

void THuman::DrawInfo(int32_t dx, int32_t dy, uint8_t side) {
  TSpriteWorld& w = SpriteWorld();
  const TOverheadPass once;  // the lines' own layout asks again
  const TInfoWorld& world = g_overheadWorld;
  TSpritePerson* localSprite = world.Local;
  const THuman* local = AsHuman(localSprite);
  const bool localFight = localSprite && localSprite->FightState != 0;
  if (AfterImageMode == 9 || world.InfoShown || Between(world.StarMap, 2, 4)) return;
  if (local && local->EventFlag2) return;
  const bool listed = world.Listed;

  if (Kind == 4 || Kind == 24) {
    TSpritePerson* owner = localSprite && static_cast<int32_t>(OwnerId) == localSprite->Id
                               ? localSprite
                               : w.PlayerById(static_cast<int32_t>(OwnerId));
    if (owner && owner->VehicleState == 2) return;
    if (owner && listed && owner->IsSwimming() != IsSwimming()) return;
  } else if (Kind == 2 && listed && localSprite && localSprite->IsSwimming() != IsSwimming()) {
    return;
  }

  int32_t x = ScreenX, y = 0;
  const bool fieldExists = world.FieldExists;
  if (!fieldExists) {
    y = IsPlayer(*this) ? ScreenY - NamePlateHeight - PlateLift : ScreenY - NpcPlateHeight() - PlateLift;
  }
  if (FightState == 5 || (FightState != 0 && TeamState == 2)) return;
  if (localFight && Kind == 7 && Name == base::Big5Text("黑帝斯軍") && DisplayByte1 == 0) return;
  y = LiftedPlateY(*this, y, localFight, localSprite);
  if (world.FieldShown) return;

  const bool textless = Textless(*this, localFight);
  // Another player out of view whose lines nothing moves: the lines' own
  // tests, without laying out a plate.
  if (!textless && Kind == 2 && !InsideTextTarget(x, y) && OffViewShortcut() && FightPlateOn == 0 &&
      VehicleState != 2 && RidePartner != 1 && !localFight && !fieldExists &&
      (!HasContestLine(*this) || CentredLinesOffScreen(x, y - 62, y - 42, kContestLineBytes)) &&
      NameLinesOffScreen(*this, x, y, world.Listed)) {
    BubbleY = y - 53;
  } else if (!textless && DrawInfoTexts(x, y, dx, dy, side)) {
    return;
  }
  if (!world.PathOff) DrawPathOverlay();
}

TQuietView QuietViewOfPass() {
  const TInfoWorld& world = g_overheadWorld;  // the caller's pass
  const TSpritePerson* local = world.Local;
  const THuman* localHuman = AsHuman(local);
  TQuietView view;
  view.Possible = OffViewShortcut() && !world.InfoShown && !Between(world.StarMap, 2, 4) && !world.Listed &&
                  !world.FieldExists && !world.FieldShown && world.PathOff && !(local && local->FightState != 0) &&
                  !(localHuman && localHuman->EventFlag2);
  seams::MainForm& form = base::Service<seams::MainForm>();
  view.Width = form.ScreenWidth();
  view.Height = form.ScreenHeight();
  return view;
}

bool THuman::InfoOffView() const {
  if (Kind != 2 || AfterImageMode == 9 || FightState != 0 || FightPlateOn != 0 || VehicleState == 2 ||
      HasContestLine(*this) || Textless(*this, false))
    return false;
  // (A pen inside the text's target always reaches the screen.)
  const int32_t y = PeacePenY(*this);
  if (!MountedPlate(*this)) return PlayerLinesOffScreen(*this, ScreenX, y, y);
  // A rider's pen moves by his partner's byte: anywhere it may take it, with
  // no partner looked up.
  const int32_t mounted = y - MountLift;
  return PlayerLinesOffScreen(*this, ScreenX, std::min(y, mounted + 30), std::max(y, mounted + 98));
}

int32_t THuman::OffViewBubbleY() const { return MountedPlateY(*this, PeacePenY(*this), SpriteWorld()) - 53; }

bool THuman::DrawInfoTexts(int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t side) {
  // The lines go on the screen as one picture when the layout ends, before
  // anything drawn after it.
  TSpriteWorld& w = SpriteWorld();
  TPlateDraw plate(this, &PlateHint, PassScene(w));
  const TInfoWorld& world = g_overheadWorld;  // DrawInfo's pass
  TSpritePerson* localSprite = world.Local;
  const bool localFight = localSprite && localSprite->FightState != 0;
  if (IsPlayer(*this) && (FightState == 0 || FightState == 4) && HasContestLine(*this) &&
      !CentredLinesOffScreen(x, y - 62, y - 42, kContestLineBytes)) {
    DrawContestLines(x, y);
  }

  if (FightPlateOn) y = ScreenY - FightPlate - NamePlateHeight - PlateLift;
  if (VehicleState == 2) {
    if (Seat == 1) {
      if (Vehicle == nullptr) return true;
      const TPoint ride = base::GetRideOffset(BodyKind, ActionRow, 1, Vehicle->VehicleKind, ScreenX, ScreenY);
      x = ride.X;
      y = ride.Y - NamePlateHeight - PlateLift;
    } else if (Seat >= 2 && Seat <= 4) {
      return true;
    }
  }
  y = MountedPlateY(*this, y, w);
  if (world.FieldExists && FightSlot != 0) {
    y = ScreenY - PlateOffset - PlateLift - (FightPlateOn ? FightPlate : 0) - 10;
    x += dx;
    y += dy + (DrawMode == 2 ? 40 : 0);
  }

  // Out of a fight every line is centred on x, from 45 above y to 10 above
  // it, the listed scenes' lines moved by the person's scale; from a pen on
  // the screen one always reaches it.
  if (!localFight && !InsideTextTarget(x, y) && !world.FieldExists && NameLinesOffScreen(*this, x, y, world.Listed)) {
    if (IsPlayer(*this)) BubbleY = y - 53;
    return false;
  }
  const bool attackable = w.MarkedAttackable(Id);

  TColor colour = kCyan;
  if (Kind == 4 || Kind == 14 || Kind == 24) colour = kOrange;
  if (Kind == 3) colour = kWhite;
  if (Kind == 1) colour = kHumanInfoYellow;
  if (Kind == 2 && localFight) colour = kHumanInfoYellow;
  if (world.FieldExists) {
    const bool siege = base::Service<seams::Fight>().IsSiegeFight();
    if (side == 1)
      colour = siege ? kOrange : kCyan;
    else if (side == 2)
      colour = siege ? kCyan : kOrange;
    else if (side == 4)
      colour = kWhite;
  }

  const bool special = Between(Id, 38001, 38006);
  const int32_t bytes = static_cast<int32_t>(Name.size());
  const auto asLocalKind = [&] {
    if (!localFight) return Centred(x, y - 10, colour, Name);
    FightName(x, y - 10, colour, side, Name);
  };
  const auto scaled = [&](int32_t h) {
    return y - h + static_cast<int32_t>(std::nearbyint((1.0 - DrawScale / 100.0) * NamePlateHeight * 1.5));
  };
  if (Kind == 1 && !special) {
    asLocalKind();
  } else if (Kind == 2 && !special) {
    if (Shows(w, TSpriteWorld::TInfoBox::OtherNames) && !attackable) {
      if (!ListedIn(w, true)) {
        asLocalKind();
      } else if (y > 0 && LocalSwims() && IsSwimming()) {
        Centred(x, scaled(10), colour, Name);
      } else if (y > 0 && !LocalSwims() && !IsSwimming()) {
        asLocalKind();
      }
    }
  } else if (!IsPlayer(*this) && bytes > 0) {
    const int32_t h = NamePlateHeight < 50 ? 25 : 10;
    if (ListedIn(w, false)) {
      if (y > 0) Centred(x, scaled(h), colour, Name);
    } else if (localFight) {
      FightName(x, y - 10, colour, side, Name);
    } else {
      Centred(x, y - h, colour, Name);
    }
  }
  const bool ownBoxes = Kind == 1, otherBoxes = Kind == 2 && !attackable;
  if ((ownBoxes && Shows(w, TSpriteWorld::TInfoBox::OwnProfile)) ||
      (otherBoxes && Shows(w, TSpriteWorld::TInfoBox::OtherProfiles))) {
    if (!ProfileText.empty()) Centred(x, y - 27, kPink, ProfileText);
  }
  if (IsPlayer(*this)) BubbleY = y - 53;
  if (!OrganName.empty() && ((ownBoxes && Shows(w, TSpriteWorld::TInfoBox::OwnOrgan)) ||
                             (otherBoxes && Shows(w, TSpriteWorld::TInfoBox::OtherOrgans)))) {
    Centred(x, y - 45, kOrange, OrganName);
  }
  return false;
}

void THuman::DrawContestLines(int32_t x, int32_t y) {
  TSpriteWorld& w = SpriteWorld();
  const int32_t scene = PassScene(w);  // DrawInfo's pass
  const bool contestScene = scene == 12064 || scene == 10053;
  const int32_t lineY = OrganName.empty() ? y - 42 : y - 62;
  static const std::string wins = base::Big5Text("勝");  // drawn every frame: converted once
  if (contestScene && Kind == 1 && ChallengeWins - 1 > 0) {
    Centred(x, lineY, kWhite, std::to_string(ChallengeWins - 1) + " " + wins);
  }
  const bool isLocal = g_overheadWorld.Local == this;
  if (isLocal && scene == 10072 && RoyaleWins != 0) Centred(x, y - 62, kWhite, std::to_string(RoyaleWins) + wins);
  // The siege's question last: most players have no score.
  if (scene == 10072 || TeamPkScore == 0 || w.CastleCanAttack(Id)) return;
  if (!(w.SystemDisplayByte() != 2 || isLocal || UnderPointer)) return;
  const bool ranked = TeamPkRank >= 1 && TeamPkRank <= 3;
  const std::string rank = std::to_string(TeamPkRank);
  if (contestScene) {
    std::string line = ranked ? base::Big5Text("團P賽第 ") + rank + base::Big5Text(" 名") : std::string();
    if (Kind == 1) line += std::to_string(TeamPkScore) + wins;
    if (!line.empty()) Centred(x, lineY, kWhite, line);
  } else if (ranked) {
    Centred(x, lineY, kWhite, base::Big5Text("團P賽第") + rank + base::Big5Text("名"));
  }
}

}  // namespace actors
