/*
 * Builds and tears down the battle field and manages the fighters on it. The constructor fills
 * every fighter, attack and structure slot, so the other methods can use a slot without a null
 * test and read Used to see whether it is taken. A joining fighter goes through FindFreeSlot,
 * which counts it, and SetUpFighter, which places it on the grid and marks it used. RemoveFighter
 * undoes this and leaves a fresh fighter in the slot. Slot 0 stands for no fighter, and the grid
 * and the slots must agree about who stands where.
 */
#include "fight/field/fight_field.h"

#include <exception>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "events/event_entry.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_manage.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "net/message_groups.h"
#include "net/messages/simple_records.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"
#include "world/ground_object.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr uint8_t kFightCursor = 6;
constexpr uint32_t kSettleMs = 50;
constexpr uint16_t kSeaScene = 10991;
constexpr uint8_t kMapNpcKind = 3;
constexpr uint8_t kOwnKind = 1, kFightFieldPartnerKind = 4, kFightFieldMercenaryKind = 24, kFightFieldCloneKind = 32,
                  kFightFieldSiegeObjectKind = 7;
// A late joiner's state 100 becomes 5 in SetUpFighter, which makes it wait for the next round.
constexpr uint8_t kWaitState = 5, kLateJoinState = 100;
constexpr uint32_t kWaitNoticeMs = 2000;
constexpr uint8_t kSlideMode = 7;
constexpr uint8_t kTwoPoseFigure = 12;
constexpr size_t kLookSlot = 12;

// 37006 and a few others fight as another NPC.
uint32_t RemappedNpc(uint32_t id) {
  switch (id) {
    case 37006:
      return 21001;
    case 37010:
      return 37008;
    case 37011:
      return 37009;
    case 37012:
      return 37013;
    case 37014:
      return 37015;
    default:
      return id;
  }
}

// Partners, mercenaries and clones of a player fight in the looks of the
// owner's partner row: its name, look number and worn items. The row keeps no
// weapon-hidden byte, so the weapon always shows.
void TakePartnerLooks(actors::THuman& person, uint32_t npcId, uint32_t ownerId, actors::THumManage* people) {
  if (person.Kind != kFightFieldPartnerKind && person.Kind != 14 && person.Kind != kFightFieldMercenaryKind &&
      person.Kind != kFightFieldCloneKind)
    return;
  const player::TBasePlayer* owner = nullptr;
  // The local player is tried first; another owner is looked up among the people on the map.
  if (const player::TPlayer* me = player::LocalPlayer(); me && static_cast<uint32_t>(me->Id) == ownerId)
    owner = me;
  else if (const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(ownerId)) : 0; slot > 0)
    owner = dynamic_cast<const player::TBasePlayer*>(people->Player(slot));
  const uint8_t row = owner ? owner->FindPartnerById(npcId) : 0;
  const actors::TFollowNpc* partner = row != 0 ? owner->Followers[row].get() : nullptr;
  // Without an owner or a partner row the person keeps the looks of its NPC record.
  if (!partner) return;
  person.Name = partner->Name.substr(0, 17);
  person.LookNo = partner->LookNo;
  const auto copy = [](actors::TEquip& to, const actors::TEquip& from) {
    to.ItemId = from.ItemId;
    to.ExtWordC = from.ExtWordC;
    to.ExtByteA = from.ExtByteA;
    to.Wear = from.Wear;
    // An extended picture number takes precedence: its icon is looked up again, and only without
    // one is the partner's own index copied.
    to.PicIndex = from.ExtWordC != 0 ? actors::SpriteWorld().ItemIcon(from.ExtWordC) : from.PicIndex;
  };
  // Slot 0 is left out, as the equipment slots count from 1.
  for (size_t s = 1; s < person.MainEquip.size(); ++s) copy(person.MainEquip[s], partner->MainEquip[s]);
  for (size_t s = 1; s < person.ExtraEquip.size(); ++s) copy(person.ExtraEquip[s], partner->ExtraEquip[s]);
}

}  // namespace

TFightField::TFightField(TFightManage& manager, const TFieldContext& context, uint8_t eventNumber, uint8_t layout,
                         uint8_t wideField)
    : manager_(manager), context_(context) {
  FixedLayout = layout != 0 ? 1 : 0;
  WideField = wideField;
  // Made before LookUpOddRowChips, right after the context it takes its pictures from.
  Chips = std::make_unique<TShowChip>(context_.Pictures);
  LookUpOddRowChips();
  const double now = platform::GetClock().Now();
  PhaseStamp = now;
  ThinkStamp = now;
  BlinkStamp = now;
  manager_.WatchOnly = 0;
  Grid.Clear();
  LookUpPictures();
  LookUpConditionPictures();
  FieldItems = std::make_unique<TbattleFieldItemManager>(*this);
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kFightCursor);
  platform::GetClock().Sleep(kSettleMs);
  media::StopAmbientLoops();

  // The fight music: an event's fight takes its record's music byte, else the
  // scene's default.
  const uint8_t music = events::EventFightMusic(eventNumber);
  if (player::TPlayer* me = player::LocalPlayer(); me && music >= 1 && music <= 3) me->FightMusicByte = music;
  const bool sea = manager_.LocalPlayer() && player::LocalPlayerScene() == kSeaScene;
  // Music bytes 2 and 3 always give the calm piece and byte 1 never does, not even at sea. With
  // any other byte the sea scene decides.
  const bool calm = music == 2 || music == 3 || (music != 1 && sea);
  MusicFile = TFightManage::ProgramDir() + (calm ? "Sound\\BGM0003.wav" : "Sound\\BGM0014.wav");
  platform::GetClock().Sleep(kSettleMs);
  media::StopMusic();

  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  const uint16_t scene = player::LocalPlayerScene();
  shell.StartTransition(gamedb::IsListedSceneUsable(scene, true, false) ? 17 : 1);
  // The callback holds the manager, which does not tie it to this object; the destructor clears it
  // all the same.
  shell.SetTransitionDone([&manager] { manager.EntryDone(); });

  // The static link is set before the fighters are made, so it already points here while they are
  // being built.
  TFightHum::SetField(this);
  ResetCamera();
  ComputeCellPoints();
  // Slot 0 gets its objects too, so no index in the array is left null.
  for (int32_t slot = 0; slot < kFighterSlots; ++slot) {
    Fighters[slot] = std::make_unique<TFightHum>(static_cast<uint8_t>(slot), context_.Pictures);
    Attacks[slot] = std::make_unique<TAttack>(*this, static_cast<uint8_t>(slot));
  }
  for (auto& structure : StructureSlots.Structures)
    structure = std::make_unique<world::TSetSceElement>(context_.Pictures);
  manager_.TakeResultSnapshot();
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetInFight(1);
  FreeCommand = 1;
  manager_.SetPendingSlot(0);
  manager_.SetPendingSlot2(0);
  // Called last, when the slots, the structures and the camera are in place.
  manager_.FieldWindows.FieldMade();
}

TFightField::~TFightField() {
  // Teardown frees without game logic: the slots go, nothing leaves the field.
  try {
    // Destructors do not let exceptions out by default, and one that escaped would end the
    // program. The summary below has its own try block, so a failure here does not cancel it.
    base::Service<seams::Navigation>().LeaveBattleMapFrame();
    manager_.FieldWindows.FieldEnding();
    if (items::TItems* all = items::CurrentItems()) all->Things.ShowGainedItems();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("fight end: ") + e.what());
  }
  try {
    manager_.ShowResultSummary();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("fight summary: ") + e.what());
  }
  manager_.FieldWindows.HideFighterMenus();
  platform::GetClock().Sleep(kSettleMs);
  // The player's entry light of this fight does not play on over the map.
  if (auto* p = dynamic_cast<player::TPlayer*>(manager_.LocalPlayer()); p && p->FightLight) p->FightLight->Reset();
  // A reconnection brings its own music with the scene.
  if (!base::Service<seams::RoadShell>().ReconnectRequested()) events::ReplaySceneMusic();
  EntryIndex = 0;
  EntryId = 0;
  manager_.FieldWindows.FieldEnded();
  base::Service<seams::RoadShell>().ClearTransitionDone();
  // The attacks go before the fighters; both were built in pairs by the constructor.
  for (auto& attack : Attacks) attack.reset();
  for (auto& fighter : Fighters) fighter.reset();
  // Cleared only if the link still points here, so the link to another field is not lost.
  if (TFightHum::Field() == this) TFightHum::SetField(nullptr);
  for (auto& structure : StructureSlots.Structures) structure.reset();
  // A watcher's status display, input bar and partner skills are left as they are.
  if (!manager_.WatchOnly) {
    base::Service<seams::Hud>().SetStatusFightMode(0);
    chat::RestoreInputBarMode();
    manager_.FieldWindows.HidePartnerSkills();
  }
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) {
    pointer->SetInFight(0);
    pointer->SetCursor(0);
  }
  player::TPlayer* me = player::LocalPlayer();
  if (me && !manager_.WatchOnly && FreeCommand) me->TickFightHold();
  // No player at all also lets the request through; a player with its guard set holds it back.
  if (RedeployPartner != 0 && (!me || me->RedeployGuard == 0)) {
    // The fallen partner goes back into the line-up: 19/1 with its id.
    manager_.QueueBody(net::IdBody{net::MsgPartnerDeploy, 1, RedeployPartner}.Encode());
  }
}

// Answers the picture's index, or -1 without a database. With load set, a missing picture is
// loaded and then looked up a second time, since the index is known only afterwards.
int32_t TFightField::Pic(const char* name, bool load) {
  media::TQo_CachePicDB* pictures = context_.Pictures;
  if (!pictures) return -1;
  int32_t index = pictures->GetPicIndex(name);
  if (index < 0 && load) {
    media::LoadPicture(*pictures, name, 0, 0, 1);
    index = pictures->GetPicIndex(name);
  }
  return index;
}

void TFightField::LookUpPictures() {
  // Only looked up: the loading screens put them in the database.
  RoundCounter.RoundHeadPic = Pic("Icon_RoundHead", false);
  RoundCounter.RoundEndPic = Pic("Icon_RoundEnd", false);
  LookUpPathPictures();
  const int32_t viewButton = Pic("Btn_View_3", false);
  if (context_.Pictures && viewButton >= 0) {
    AttackHint.ViewBtnWidth = context_.Pictures->GetPicWidth(viewButton);
    // A third of the picture's height is one frame of the button.
    AttackHint.ViewBtnFrameHeight = context_.Pictures->GetPicHeight(viewButton) / 3;
  }
}

// The three tests differ only in kinds 13 and 17: the plain one takes neither, the Ex one both,
// and the last one only 17. Kind 13 therefore counts for siege devices but still shows the turn
// banner.
bool TFightField::IsSiegeFight() const { return FightKind == 5 || FightKind == 12 || FightKind == 18; }
bool TFightField::IsSiegeFightEx() const { return IsSiegeFight() || FightKind == 13 || FightKind == 17; }
bool TFightField::IsSiegeFightNo13() const { return IsSiegeFight() || FightKind == 17; }

bool TFightField::IsSiegeDevice(int32_t slot) const {
  const TFightHum* f = Fighter(slot);
  return IsSiegeFightEx() && f && f->OwnerId != 0 && f->Kind == kFightFieldSiegeObjectKind;
}

bool TFightField::OwnTroopOnField(uint16_t fighterNpc) const {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || fighterNpc == 0) return false;
  for (int32_t slot = 1; slot <= 100; ++slot) {
    const TFightHum* f = Fighter(slot);
    if (f && f->Used && IsSiegeDevice(slot) && f->OwnerId == static_cast<uint32_t>(local->Id) && f->Id == fighterNpc)
      return true;
  }
  return false;
}

// An index out of range gives null. Slot 0 gives its unused fighter, so a caller that means "none"
// by 0 must test the slot itself.
TFightHum* TFightField::Fighter(int32_t slot) const {
  return slot >= 0 && slot < kFighterSlots ? Fighters[slot].get() : nullptr;
}

// Finds a player by id, and only while the local player is in a fight. The kind test keeps an NPC
// with the same number from being taken for a player.
int32_t TFightField::FindHumanSlot(int32_t id) const {
  const actors::THuman* local = manager_.LocalPlayer();
  if (!local || local->FightState == 0) return 0;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[slot];
    if (f.Used && f.Id == id && (f.Kind == 1 || f.Kind == 2)) return slot;
  }
  return 0;
}

// Kind 0 accepts a fighter of any kind.
int32_t TFightField::FindFighterSlot(int32_t id, uint8_t kind) const {
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[slot];
    if (f.Used && f.Id == id && (kind == 0 || f.Kind == kind)) return slot;
  }
  return 0;
}

uint8_t TFightField::CountSameFighter(int32_t slot) const {
  const TFightHum* self = Fighter(slot);
  if (!self) return 0;
  uint8_t count = 0;
  for (int32_t s = 1; s < kFighterSlots; ++s) {
    const TFightHum& f = *Fighters[s];
    if (f.Id == self->Id && f.OwnerId == self->OwnerId && f.Side == self->Side) ++count;
  }
  // The fighter itself is counted, so one without copies gives 1.
  return count;
}

// Looks for the fighter with the same id, side and owner that is not a clone. It answers 100 when
// there is none, so callers must not test for 0.
uint8_t TFightField::OriginalOfClone(int32_t slot) const {
  const TFightHum* self = Fighter(slot);
  if (self) {
    for (int32_t s = 1; s < kFighterSlots; ++s) {
      const TFightHum& f = *Fighters[s];
      if (f.Id == self->Id && f.Side == self->Side && f.Kind != kFightFieldCloneKind && f.OwnerId == self->OwnerId)
        return static_cast<uint8_t>(s);
    }
  }
  return 100;
}

int32_t TFightField::FirstUsedFighterOf(uint32_t side) const {
  for (int32_t slot = 1; slot < kFighterSlots; ++slot)
    if (Fighters[slot]->Used && Fighters[slot]->Side == side) return slot;
  return 0;
}

// ---- placing and removing fighters

uint8_t TFightField::SideOfColumn(int32_t column) {
  // Columns 1 and 2 belong to side 2, and 3 and 4 to side 1. SetUpFighter uses this only for the
  // first pose.
  if (column == 1 || column == 2) return 2;
  if (column == 3 || column == 4) return 1;
  return 0;
}

// Finds a slot and counts it as placed at once, so the caller has to set the fighter up. On a full
// field it first tries to send off fighters that are already on their way out.
uint8_t TFightField::FindFreeSlot(int32_t id, uint8_t kind) {
  if (PlacedCount >= 100) {
    bool freed = false;
    for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
      TFightHum& f = *Fighters[slot];
      if (f.Used && f.EffectMode == kSlideMode) {
        LeaveFight(slot);
        freed = true;
      } else if (f.Used && f.ReleaseMark) {
        Attacks[slot]->Clear();
        freed = true;
      }
    }
    // The mark only says that something was asked to go. Whether a slot is really free is decided
    // by the Used test below, which may still end in kFieldFull.
    if (!freed) return kFieldFull;
  }
  auto taken = [this](int32_t slot) -> uint8_t {
    ++PlacedCount;
    return static_cast<uint8_t>(slot);
  };
  const actors::THuman* local = manager_.LocalPlayer();
  // The local player gets slot 1 whenever it is free, for either of the two player kinds.
  if (local && id == local->Id && (kind == 1 || kind == 2) && !Fighters[1]->Used) return taken(1);
  for (int32_t slot = 1; slot < kFighterSlots; ++slot)
    if (!Fighters[slot]->Used) return taken(slot);
  return kFieldFull;
}

uint8_t TFightField::AddFighterFromPerson(const actors::THuman& person, int32_t x, int32_t y, uint32_t ownerId,
                                          bool enter, const TFighterBlock& block, uint8_t& state) {
  const uint8_t slot = FindFreeSlot(person.Id, person.Kind);
  if (slot == kFieldFull) return slot;
  SetUpFighter(*Fighters[slot], person, x, y, ownerId, enter, block, state);
  return slot;
}

uint8_t TFightField::AddFighterById(uint32_t npcId, int32_t x, int32_t y, uint32_t ownerId, bool enter, uint8_t kind,
                                    const TFighterBlock& block, uint8_t& state) {
  actors::THuman person(-1, context_.Pictures);
  // The data come from the replacement NPC, but the id set next is the one asked for: 37006 fights
  // with the record of 21001 and is still found as 37006.
  person.SetNpcData(RemappedNpc(npcId));
  person.Id = static_cast<int32_t>(npcId);
  person.Kind = kind;
  // Needs the kind set above, which it tests first, and comes after SetNpcData so that the
  // partner's looks replace those of the record.
  TakePartnerLooks(person, npcId, ownerId, manager_.People());
  const uint8_t slot = FindFreeSlot(person.Id, kind);
  if (slot == kFieldFull) return slot;
  SetUpFighter(*Fighters[slot], person, x, y, ownerId, enter, block, state);
  return slot;
}

// Turns an emptied slot into a fighter ready for the field. The order matters: identity and body
// size come before the grid, the cell and side before the facing, and Used nearly last. The state
// is changed for the caller too, from 100 to 5.
void TFightField::SetUpFighter(TFightHum& fighter, const actors::THuman& source, int32_t x, int32_t y, uint32_t ownerId,
                               bool enter, const TFighterBlock& block, uint8_t& state) {
  fighter.Assign(source);
  fighter.Id = source.Id;
  fighter.Kind = source.Kind;
  fighter.NpcKind = source.NpcKind;
  // A map NPC whose record names a fight form fights as that NPC.
  if (fighter.Kind == kMapNpcKind)
    if (const gamedb::TGameTables* tables = actors::SpriteWorld().Tables())
      if (const uint16_t row = fighter.Id >= 0 && fighter.Id <= 0xFFFF ? tables->Npc.IndexOf(fighter.Id) : 0)
        if (const uint16_t form = tables->Npc.Rows().U16(row, gamedb::NpcOffset::Word122); form != 0) {
          // From here on the fighter is found by the id of its fight form, while source keeps the
          // old one.
          fighter.Id = form;
          fighter.SetNpcData(form);
        }
  // The person's name-plate height is how tall the fighter stands: the marks
  // over it go that high (90 when the person has none).
  fighter.FigureHeightValue = fighter.NamePlateHeight;
  const actors::THuman* local = manager_.LocalPlayer();
  // Asked of the source, since the fighter's own id may just have been replaced.
  const bool fromLocal = local && source.Id == local->Id && (source.Kind == 1 || source.Kind == 2);
  if (fromLocal) fighter.Kind = kOwnKind;
  if (state == kLateJoinState) state = kWaitState;
  // A fighter joining a running round is neither commanded nor picked before
  // the next command phase.
  if (state == kWaitState) fighter.WaitingForRound = 1;
  if (state == kWaitState && fromLocal) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("請等待回合開始"), kWaitNoticeMs);
    if (fighter.Kind == kOwnKind) manager_.FieldWindows.OpenJudgeForRound();
  }
  fighter.StateByte = state;
  // Every fighter set-up shows the player in the role window again.
  if (items::TQo_EquipForm2* role = items::CurrentRoleWindow())
    if (actors::THuman* me = manager_.LocalPlayer()) role->ShowPerson(*me);

  fighter.CellX = x;
  fighter.CellY = y;
  // The facing below sets the pose again; this first pose is what a facing
  // that fails leaves.
  if (fighter.BodyKind == kTwoPoseFigure)
    fighter.ActionRow = SideOfColumn(x) == 2 ? 1 : 0;
  else
    fighter.ActionRow = SideOfColumn(x) == 2 ? 13 : 9;
  // Monsters and other non-players take their size from their NPC record.
  if (fighter.Kind == 0 || fighter.Kind > 2) {
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    // Without tables the size is 1, and a record with size 0 leaves the size the fighter has.
    const uint16_t size = tables ? tables->Npc.Byte109Of(fighter.Id) : 1;
    if (size != 0) fighter.BodySize = static_cast<uint8_t>(size);
  }
  // The grid is given the body size, so this has to follow the size set above.
  PlaceFighter(fighter, x, y);
  if (world::InFightGrid(x, y)) fighter.PlaceAtCell(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
  const TPoint point = CellScreenPoint(x, y);
  // Drawn position, target and start are all the same point, so the fighter stands still at first.
  fighter.MapX = point.X, fighter.MapY = point.Y;
  fighter.TargetX = point.X, fighter.TargetY = point.Y;
  fighter.StartPoint = point, fighter.TargetPoint = point;

  fighter.OwnerId = ownerId;
  fighter.Block = block;
  fighter.MaxHp = block.MaxHp, fighter.MaxSp = block.MaxSp, fighter.Hp = block.Hp, fighter.Sp = block.Sp;
  fighter.Level = block.Level;
  fighter.Side = block.Side;
  // A fighter may join already in its other form, which 11/16 then restores.
  fighter.RobotForm = block.OtherForm != 0 ? 1 : 0;
  const bool ownFollower = local && ownerId == static_cast<uint32_t>(local->Id) &&
                           (fighter.Kind == kFightFieldPartnerKind || fighter.Kind == kFightFieldMercenaryKind);
  // The own side is learned from the player or from one of its partners or mercenaries, whichever
  // is set up.
  if (fighter.Kind == kOwnKind || ownFollower) OwnSideAtSetUp = fighter.Side;
  fighter.DrawRaise = MountRaise(block.MountKind);

  fighter.Stance = block.MountKind;
  if (FixedLayout) {
    ModePose(fighter, fighter.Side);
  } else {
    fighter.FaceBySide(fighter.Side, SideFacing);
  }
  // An owned siege object of a siege fight carries its owner's village name.
  if (fighter.Kind == kFightFieldSiegeObjectKind && ownerId != 0 && IsSiegeFightEx())
    if (std::string village = city::VillageNameOfOwner(ownerId); !village.empty()) fighter.Name = std::move(village);
  // The own mercenary knows its partner row by the line-up.
  if (fighter.Kind == kFightFieldMercenaryKind && ownFollower)
    if (const player::TPlayer* me = player::LocalPlayer())
      fighter.MercenaryRow = me->LineupRowOfNpc(static_cast<uint32_t>(fighter.Id));
  DressNpcFighter(fighter, block);
  // Saved only now, after facing and dress, so the stored row is the final pose and not the first
  // one.
  fighter.FightSavedRow = fighter.ActionRow;
  for (auto& saved : fighter.StartState) saved = {fighter.ActionRow, fighter.WalkFacing, point};
  // From here on the searches by slot find the fighter and FindFreeSlot no longer offers its
  // place.
  fighter.Used = 1;
  fighter.ChoosePortrait();
  // An entering fighter starts its entrance; one that is simply placed with no blood left lies
  // down at once.
  if (enter)
    Attacks[fighter.Slot]->StartAction(kActionEnter, 0);
  else if (fighter.Hp == 0)
    fighter.FallenPose();
}

void TFightField::DressNpcFighter(TFightHum& fighter, const TFighterBlock& block) {
  const uint8_t kind = fighter.Kind;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // These kinds keep the items they wear. Clones are not in the list, so they do take the look of
  // their NPC record.
  if (kind == kOwnKind || kind == 2 || kind == kFightFieldPartnerKind || kind == 14 ||
      kind == kFightFieldMercenaryKind || !tables)
    return;
  const uint16_t row = fighter.Id >= 0 && fighter.Id <= 0xFFFF ? tables->Npc.IndexOf(fighter.Id) : 0;
  if (row == 0) return;
  const gamedb::TTableFile& rows = tables->Npc.Rows();
  // A look sent with the fighter wins over the one in its NPC record; if both are 0 the slot is
  // left alone.
  const uint16_t look = block.LookOverride != 0 ? block.LookOverride : rows.U16(row, gamedb::NpcOffset::Word120);
  if (look != 0) fighter.ExtraEquip[kLookSlot].ItemId = look;
  // A kind-23 NPC with its byte 112 set lends its side and its name to the
  // structure it stands on; the name becomes the structure's caption, as its
  // own name is its element number.
  if (rows.U8(row, gamedb::NpcOffset::Byte112) == 0 || !tables->Npc.IsKind23(fighter.Id)) return;
  // Works from the fighter's cell and side, so SetUpFighter must have filled them in before.
  if (world::TSetSceElement* s = StructureSlots.Structure(StructureAtCell(fighter.CellX, fighter.CellY, false))) {
    s->Side = fighter.Side;
    s->Caption = tables->Npc.NameOf(fighter.Id);
  }
}

void TFightField::PlaceFighter(TFightHum& fighter, int32_t x, int32_t y) {
  if (!world::InFightGrid(x, y)) return;
  Grid.PlaceFighter(fighter.Id, fighter.Slot, fighter.BodySize, x, y);
}

// Frees the grid cells even for a slot that is not in use, but only a used one lowers the count
// and is replaced.
void TFightField::RemoveFighter(int32_t slot) {
  TFightHum* fighter = Fighter(slot);
  if (!fighter || slot == 0) return;
  if (world::InFightGrid(fighter->CellX, fighter->CellY))
    Grid.RemoveFighter(fighter->BodySize, fighter->CellX, fighter->CellY);
  if (!fighter->Used) return;
  RemovedSlot = static_cast<uint8_t>(slot);
  // Held by slot: the slot gets a fresh, empty fighter in place.
  Fighters[slot] = std::make_unique<TFightHum>(static_cast<uint8_t>(slot), context_.Pictures);
  if (PlacedCount > 0) --PlacedCount;
}

void TFightField::LeaveFight(int32_t slot) {
  if (TFightHum* fighter = slot > 0 ? Fighter(slot) : nullptr; fighter && fighter->Used) fighter->LeaveFight();
}

uint8_t TFightField::FighterAtCell(int32_t col, int32_t row) const {
  const uint8_t slot = Grid.OccupantSlotAt(col, row);
  const TFightHum* f = Fighter(slot);
  // An empty fighter has id 0 and counts as nobody.
  return f && f->Id != 0 ? slot : 0;
}

}  // namespace fight
