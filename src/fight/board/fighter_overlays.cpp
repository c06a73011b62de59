// Small drawings around fighters: the acting fighter's skill title at the
// top of the screen, the side marker of a siege fight, the real figure of a
// fighter in robot form under the pointer, and the pictures of its
// information panel.
#include "fight/fighters/fighter_overlays.h"

#include <string>

#include "actors/dress/equip_layers.h"
#include "base/service.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "fight/fighters/fight_hum.h"
#include "gamedb/table_files/table_format.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "player/local_player_seam.h"
#include "seams/shell_developer.h"

namespace fight {

namespace {

namespace NpcOff = gamedb::NpcOffset;

constexpr int32_t kTitleY = 45;
constexpr int32_t kMarkerLeft = 13, kMarkerUp = 50;
constexpr uint8_t kFighterOverlaysWatching = 4, kCountdownStopped = 255;
constexpr uint8_t kSiegeObject = 7, kFighterOverlaysHiddenInfoNpcKind = 23;
constexpr uint8_t kLiftedDrawMode = 7;
constexpr int32_t kLiftedFigureDown = 20;
constexpr int32_t kPlayerFace3 = 1000, kPlayerFace4 = 2000;

bool FighterOverlaysIsPlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }
bool FighterOverlaysIsFollowerKind(uint8_t kind) { return kind == 4 || kind == 24; }

}  // namespace

std::string PortraitPictureName(uint32_t number) { return "sf" + std::to_string(number); }

void TFightField::DrawFighterTitles() {
  if (!TitlesShown) return;
  media::TQo_CachePicDB* db = context_.Pictures;
  if (!db) return;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[slot];
    if (!f.Used || !f.Acting || !f.LeadAttacker || f.TitlePicName.empty()) continue;
    // A negative index means the picture is not in the database yet.
    const int32_t index = db->GetPicIndex(f.TitlePicName);
    // A title not loaded yet is drawn from the next frame on.
    if (index < 0) {
      media::LoadPicture(*db, f.TitlePicName, 0, 0, 1);
      continue;
    }
    // Centred across the screen: a title 200 wide on a screen 1000 wide starts at 400.
    db->Draw(index, (context_.ScreenWidth - db->GetPicWidth(index)) / 2, kTitleY, 1, 0);
  }
}

void TFightField::LookUpSideMarkers() {
  if (SideMarkersLooked) return;
  SideMarkersLooked = 1;
  if (!context_.Pictures) return;
  SideMarkerPic1 = context_.Pictures->GetPicIndex("SideMark_1");
  SideMarkerPic2 = context_.Pictures->GetPicIndex("SideMark_2");
}

void TFightHum::DrawSideMarker(int32_t x, int32_t y) {
  TFightField* field = Field();
  if (!field || !field->IsSiegeFight()) return;
  const bool marked = FighterOverlaysIsPlayerKind(Kind) || FighterOverlaysIsFollowerKind(Kind) ||
                      (Kind == kSiegeObject && NpcByte(Id, NpcOff::Kind) != kFighterOverlaysHiddenInfoNpcKind);
  if (!marked) return;
  field->LookUpSideMarkers();
  // A side other than 1 or 2 gets -1 and draws nothing, as does a marker whose name was not found.
  const int32_t picture = Side == 1 ? field->SideMarkerPic1 : Side == 2 ? field->SideMarkerPic2 : -1;
  media::TQo_CachePicDB* db = field->Context().Pictures;
  // The marker sits above the head: with y at 300 and a figure 80 high it is drawn at 170.
  if (db && picture >= 0) db->Draw(picture, x - kMarkerLeft, y - FigureHeightOrDefault() - kMarkerUp, 1, 0);
}

void TFightHum::UpdateHover() {
  // All three flags are cleared first, so each early return below leaves only what was set before
  // it. In a fixed layout ModeMark is set even for a hidden fighter, but Hovered never is.
  Hovered = ModeMark = ShowFigure = 0;
  TFightField* field = Field();
  if (!field) return;
  if (field->FixedLayout) ModeMark = 1;
  if (Hidden) return;
  const bool fighterKind = FighterOverlaysIsPlayerKind(Kind) || FighterOverlaysIsFollowerKind(Kind);
  // In effect this holds back every kind except 1, 2, 4 and 24: those others react to the pointer
  // only while the local player watches, in the command phase, or while the countdown is not
  // stopped at 255.
  if ((Kind == kSiegeObject && LookNpcId == 0) || !fighterKind) {
    const actors::THuman* local = field->Manager().LocalPlayer();
    const bool watching = local && local->FightState == kFighterOverlaysWatching;
    if (!watching && !field->CommandPhase && field->CommandTimeLeft == kCountdownStopped) return;
  }
  if (field->FixedLayout) return;
  const TPoint cell = field->PointerCell(true);
  if (field->FighterAtCell(cell.X, cell.Y) != Slot) return;
  Hovered = 1;
  // Hovered is already set and stays so; only the figure is withheld when the action row lies
  // outside 1 to 15.
  if (fighterKind || (Kind == kSiegeObject && LookNpcId != 0))
    if (ActionRow < 1 || ActionRow > 15) return;
  if (!fighterKind && Kind != kSiegeObject) return;
  // A fighter that already draws its own figure needs no second one.
  if (DrawsOwnFigure(1)) return;
  const uint8_t npcKind = NpcByte(Id, NpcOff::Kind);
  if (Kind == kSiegeObject && (npcKind == 4 || npcKind == 11 || npcKind == 12)) return;
  ShowFigure = 1;
}

void TFightHum::DrawFigureHuman() {
  if (!ShowFigure || !FigureHuman) return;
  actors::THuman& h = *FigureHuman;
  // Assign must come first, because the lines after it override parts of what it takes from the
  // fighter.
  h.Assign(*this);
  h.MapX = MapX, h.MapY = MapY;
  h.ScreenX = ScreenX, h.ScreenY = ScreenY;
  h.DrawMode = DrawMode;
  if (base::Service<seams::DeveloperSwitches>().Checked(seams::DeveloperSwitches::Box::CheckBox1)) {
    h.DrawMode = kLiftedDrawMode;
    h.ScreenY += kLiftedFigureDown;
  }
  // The guard row of the facing, held a few frames on.
  const uint8_t d = actors::THuman::ActionDirection(FacedAction(0));
  // Gives the same odd rows as GuardPose: directions 2 and 3 both become 11, 6 and 7 both become
  // 15.
  const uint8_t row = static_cast<uint8_t>(d % 2 == 1 ? 8 + d : 9 + d);
  h.SetAction(row);
  h.ActionRow = row;
  h.FrameNo = static_cast<uint8_t>(FrameNo + 4);
  h.PoseOn = 1;
  h.PosePhase = h.FrameNo;
  // This tests the fighter's own Kind, not the copy's, which may be changed to 4 just below.
  if (Kind == 4 || Kind == kSiegeObject || Kind == 24) h.BodyKind = 0;
  if (LookNpcId != 0) {
    h.Kind = 4;
    h.Id = LookNpcId;
  }
  actors::TDrawArgs args;
  args.Alpha = 255;
  args.Overlay = static_cast<uint32_t>(DrawExtra);
  h.DrawBody(args);
}

void TFightHum::LoadPortraitPictures() {
  const TFightField* field = Field();
  media::TQo_CachePicDB* db = field ? field->Context().Pictures : nullptr;
  if (!db) return;
  auto load = [db](const std::string& name) {
    // The index is asked for again after loading, since the first answer was negative.
    if (db->GetPicIndex(name) < 0) media::LoadPicture(*db, name, 0, 0, 1);
    return db->GetPicIndex(name);
  };
  if (BackPic == -1) BackPic = load("Back");
  // -1 marks a picture not yet found, so a portrait that has an index is not looked up again.
  if (PortraitPic != -1) return;
  const uint32_t me = player::LocalPlayerId();
  // SecondLookNo 12 gives "sf1012" for body kind 3 and "sf2012" for body kind 4; other body kinds
  // of a player leave the portrait at -1.
  if (Kind == 1 && BodyKind == 3) PortraitPic = load(PortraitPictureName(kPlayerFace3 + SecondLookNo));
  if (Kind == 1 && BodyKind == 4) PortraitPic = load(PortraitPictureName(kPlayerFace4 + SecondLookNo));
  // Only the local player's own followers get a portrait, and an OwnerId of 0 never counts as a
  // match.
  if (FighterOverlaysIsFollowerKind(Kind) && OwnerId != 0 && OwnerId == me) {
    const uint16_t row = NpcRow(Id);
    // Row 0 means no NPC record: the tables are then not touched and the name becomes "sf0".
    const uint16_t figure = row ? Tables()->Npc.Rows().U16(row, NpcOff::Word94) : 0;
    PortraitPic = load(PortraitPictureName(figure));
  }
}

}  // namespace fight
