/*
 * Answers the rest of the program's questions about the fight and routes incoming fight messages
 * to the manager or its field. Start-up builds one manager, hands it to a seam that owns it, and
 * registers the receivers against that same manager. The seam and the receivers look the field up
 * at each call, because it comes and goes with the fights; without one, the seam's field queries
 * answer false, zero or empty and its field changes do nothing. The receivers hold the manager by
 * reference, so it has to outlive their use.
 */
#include "fight/fight_seams.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/field_items.h"
#include "fight/field/fight_field.h"
#include "fight/fight_screen.h"
#include "fight/fight_windows.h"
#include "fight/fighters/floating_number.h"
#include "fight/presentation/skill_motion.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/forgotten_skills.h"
#include "fight/skills/npc_skill_study_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_study_form.h"
#include "fight/skills/skill_tree_messages.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/battle_skill_form.h"
#include "fight/windows/outcome_panel.h"
#include "fight/windows/portrait_frame_seam.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "items/bag/carried_items.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

constexpr int32_t kPartnerNameBytes = 17;  // as the follower keeps it
constexpr uint8_t kHpAttribute = 25, kSpAttribute = 26, kEnergyAttribute = 66;
// A change of the maximum (207, 208) sets the fighter's maximum (205, 206).
constexpr uint8_t kMaxHpChanged = 207, kMaxSpChanged = 208, kMaxHpAttribute = 205, kMaxSpAttribute = 206;

// A floating number queued by a fight obstacle: text, style, the two points,
// the camera, then the speed (0 keeps 0.24) and the digit kind; the last value
// is not read.
class TFloatingNumberSeam final : public seams::FloatingNumber {
 public:
  explicit TFloatingNumberSeam(media::TDrawNumber* numbers) : numbers_(numbers) {}
  void Start(const std::string& text, int32_t style, TPoint from, TPoint to, TPoint camera, int32_t e, int32_t f,
             int32_t /*g*/) override {
    // Style and digit kind are narrowed to a byte, so a value of 256 would arrive as 0; callers
    // keep both within 0 to 255.
    number_.Start(text, static_cast<uint8_t>(style), from.X, from.Y, to.X, to.Y, camera.X, camera.Y,
                  e != 0 ? e : kNumberSpeed, static_cast<uint8_t>(f));
  }
  void SetPause(uint16_t ms) override { number_.PauseMs = ms; }
  void Update(TPoint camera) override { number_.Update(camera.X, camera.Y); }
  bool Finished() const override { return number_.Finished != 0; }
  void Draw() override {
    // Without digit pictures the number still moves and finishes, so its owner can drop it as
    // usual; it is just not drawn.
    if (numbers_) number_.Draw(*numbers_);
  }

 private:
  // Borrowed from the field's context when the number is made and never freed here.
  media::TDrawNumber* numbers_;
  TNumber number_;
};

// The fight field as the lower subsystems reach it.
class TFightSeam final : public seams::Fight {
 public:
  // The owning form also publishes its manager as the global one, which the code behind
  // FightManage() then finds.
  explicit TFightSeam(std::unique_ptr<TFightManage> manager) : owned_(std::move(manager)), manager_(owned_.get()) {
    SetFightManage(manager_);
  }
  // Over a manager of the caller's, which stays out of the global.
  explicit TFightSeam(TFightManage& manager) : manager_(&manager) {}
  // Runs before owned_ is destroyed, so the global does not outlive the manager it points to. It
  // is cleared only while it still names this manager; a seam over a borrowed manager has no
  // owned_ and leaves it alone.
  ~TFightSeam() override {
    if (owned_ && FightManage() == manager_) SetFightManage(nullptr);
  }
  TFightManage& Manager() { return *manager_; }

  bool FightFieldExists() override { return Field() != nullptr; }
  bool OwnTroopOnField(uint16_t fighterNpc) override {
    const TFightField* field = Field();
    return field && field->OwnTroopOnField(fighterNpc);
  }
  void RevFighterEmotion(const net::BodyReader& body) override {
    if (TFightField* field = Field()) field->RevFighterEmotion(body);
  }
  // Asks the manager for its ground rather than the field, so this answer does not depend on
  // FightFieldExists.
  bool BattleGroundExists() override { return manager_->Ground() != nullptr; }
  bool InFight() override { return fight::InFight(*manager_); }
  void RefreshFighterRow(uint8_t kind, uint8_t row) override {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->RefreshFighterRow(kind, row);
  }
  void SetRowOption(uint8_t kind, uint8_t row, uint8_t option) override {
    if (TWY_BattleMainForm* bar = BattleMainForm()) bar->SetRowOption(kind, row, option);
  }
  std::optional<uint8_t> CurrentFighterKind() override {
    const std::optional<CurrentFighterState> f = CurrentFighter();
    if (!f) return std::nullopt;
    return f->Kind;
  }
  std::optional<CurrentFighterState> CurrentFighter() override {
    const TFightField* field = Field();
    // A CurrentSlot below 1 means nobody's turn and is caught before the slot lookup;
    // CurrentFighterKind relies on the same test.
    const TFightHum* f = field && field->CurrentSlot >= 1 ? field->Fighter(field->CurrentSlot) : nullptr;
    if (!f) return std::nullopt;
    // The second value is true when the fighter has either flag: Commanded 0 with Ready 1 still
    // counts as done.
    return CurrentFighterState{f->Kind, f->Commanded != 0 || f->Ready != 0, f->HasMoved != 0};
  }
  void AdvanceToNextFighter() override {
    if (TFightField* field = Field()) field->AdvanceToNextFighter(false);
  }
  // 8/3 of a player standing on fighter 1's side: his HP (25) or SP (26)
  // on his fighter.
  void CopyFighterVital(uint32_t playerId, uint8_t code, int32_t value) override {
    TFightField* field = Field();
    // The field looks people up by signed id. An id such as 0x80000001 would turn negative in the
    // cast, so it is refused first.
    if (!field || playerId > static_cast<uint32_t>(INT32_MAX)) return;
    const int32_t slot = field->FindHumanSlot(static_cast<int32_t>(playerId));
    TFightHum* f = slot >= 1 ? field->Fighter(slot) : nullptr;
    const TFightHum* first = field->Fighter(1);
    // Fighter 1 sets the side that is compared against, so it must exist and be Used; a player on
    // the other side keeps his values.
    if (!f || !first || !first->Used || f->Side != first->Side) return;
    // Clamped before narrowing: 70000 is stored as 65535 and -5 as 0, whereas a bare cast would
    // wrap 70000 to 4464.
    const auto vital = static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF));
    if (code == kHpAttribute) f->Hp = vital;
    if (code == kSpAttribute) f->Sp = vital;
  }
  void ApplyAttributeOnFighter(const AttributeOnFighter& c) override {
    TFightField* field = Field();
    if (!field || c.Id > static_cast<uint32_t>(INT32_MAX)) return;
    // An OwnerId of 0 marks a player, found by his id alone; otherwise the id and the owner
    // together name a partner. Unlike CopyFighterVital, no side is compared, so fighters of both
    // sides can be changed.
    const int32_t slot =
        c.OwnerId == 0 ? field->FindHumanSlot(static_cast<int32_t>(c.Id)) : field->FindPartnerSlot(c.Id, c.OwnerId);
    TFightHum* f = slot >= 1 ? field->Fighter(slot) : nullptr;
    if (!f) return;
    // HP, SP and energy go in under their own code with Value. The maximum changes below are
    // translated: code 207 writes attribute 205 and takes its number from MaxHp, not from Value.
    // Other codes fall through without effect.
    if (c.Code == kHpAttribute || c.Code == kSpAttribute || c.Code == kEnergyAttribute) f->SetAttr(c.Code, c.Value);
    if (c.Code == kMaxHpChanged) f->SetAttr(kMaxHpAttribute, c.MaxHp);
    if (c.Code == kMaxSpChanged) f->SetAttr(kMaxSpAttribute, c.MaxSp);
  }
  // The fighter whose turn it is has given its command (its done mark shows).
  void MarkCurrentFighterActed() override {
    TFightField* field = Field();
    // This is the flag CurrentFighter reads back, so after this call its second value is true for
    // the same fighter.
    if (TFightHum* current = field ? field->CurrentFighter() : nullptr) current->Commanded = 1;
  }
  void UseItemInFight(uint8_t bagSlot) override {
    // The item id is read from the bag at this moment, so the call has to come while the slot
    // still holds the item.
    if (TFightField* field = Field()) field->UseItemInFight(items::BagEntryAt(bagSlot).ItemId, bagSlot);
  }
  // A worn slot of the person a fighter stands for, with his look block.
  void CopyFighterEquip(const FighterEquip& e) override {
    TFightField* field = Field();
    if (!field) return;
    // Partners need the owner's id as well as their own; players are found by one id.
    const int32_t slot = e.Partner ? field->FindPartnerSlot(e.PersonId, e.OwnerId)
                                   : field->FindHumanSlot(static_cast<int32_t>(e.PersonId));
    TFightHum* f = slot >= 1 ? field->Fighter(slot) : nullptr;
    if (!f) return;
    // The bound follows the array that Extra selects, because the two are indexed separately. A
    // slot past its end is dropped whole, look pattern included.
    if (e.Extra ? e.Slot >= f->ExtraEquip.size() : e.Slot >= f->MainEquip.size()) return;
    actors::TEquip& to = e.Extra ? f->ExtraEquip[e.Slot] : f->MainEquip[e.Slot];
    // Saved because taking an item off replaces the whole record below, which would lose the
    // slot's own number.
    const uint8_t number = to.SlotNo;
    // An ItemId of 0 is the item taken off: the record is reset so that nothing of the old item
    // stays, then the number is put back.
    if (e.ItemId == 0) to = actors::TEquip{};
    to.SlotNo = number;
    to.ItemId = e.ItemId;
    to.ExtWordC = static_cast<uint16_t>(e.LookItemId);
    to.PicIndex = e.PicIndex;
    // The look belongs to the fighter, not to the slot, so it is renewed with each accepted
    // change, including an item taken off.
    f->LookPattern = e.LookPattern;
  }
  // A partner renamed during the fight: its fighter shows the new name.
  void RenamePartnerFighter(uint32_t npcId, uint32_t ownerId, const std::string& big5) override {
    TFightField* field = Field();
    // Slot 0 stands for no field as well as for a partner not on it, so one test below covers
    // both.
    const int32_t slot = field ? field->FindPartnerSlot(npcId, ownerId) : 0;
    if (TFightHum* f = slot >= 1 ? field->Fighter(slot) : nullptr)
      f->Name = base::CutForDisplay(big5, kPartnerNameBytes);
  }
  void MarkFighterEquipChanged(const EquipChangeMark& m) override {
    TFightField* field = Field();
    if (!field) return;
    // A non-zero FighterSlot is used as it is; only 0 falls back to the search by partner and
    // owner.
    const int32_t slot = m.FighterSlot != 0 ? m.FighterSlot : field->FindPartnerSlot(m.PartnerId, m.OwnerId);
    TFightHum* f = slot >= 1 ? field->Fighter(slot) : nullptr;
    if (!f) return;
    using Changes = std::span<TFightHum::TEquipChange>;
    // The span views the fighter's own list, so the write below reaches the fighter, and one
    // bounds check serves both lists whatever their lengths.
    const Changes changes = m.Extra ? Changes(f->ExtraEquipChanges) : Changes(f->MainEquipChanges);
    if (m.Position >= changes.size()) return;
    // The mark and the item id are written together; a second change at the same position replaces
    // the first.
    changes[m.Position] = {1, m.ItemId};
  }
  void CountFightGain() override {
    if (TFightField* field = Field()) ++field->EndState.GainedItemCount;
  }
  bool ShapeWalkHits(uint8_t areaKind, TPoint user, int32_t range, TPoint target) override {
    TFightField* field = Field();
    return field && field->RangeShape(areaKind, 1, user, range, target);
  }
  TPoint ShakeOffset() override {
    const TFightField* field = Field();
    // The offset counts only while ShakingOn is set, so a value left from an earlier shake does
    // not shift the picture.
    return field && field->ShakingOn ? field->ShakeOffset : TPoint{};
  }
  bool ElementDestroyed(int32_t element) override {
    const world::TSetSceElement* s = StructureOf(element);
    return s && s->Destroyed != 0;
  }
  // Reads the flag that SetElementExplosionStarted raises. An element without a structure answers
  // false here and ignores the set, so a caller cannot rely on the mark sticking for it.
  bool ElementExplosionStarted(int32_t element) override {
    const world::TSetSceElement* s = StructureOf(element);
    return s && s->ExplosionStarted != 0;
  }
  void SetElementExplosionStarted(int32_t element) override {
    if (world::TSetSceElement* s = StructureOf(element)) s->ExplosionStarted = 1;
  }
  TPoint FieldCamera() override {
    const TFightField* field = Field();
    return field ? TPoint{field->View.CameraX, field->View.CameraY} : TPoint{};
  }
  int32_t CellHeightOffset(int32_t column, int32_t row) override {
    const TFightField* field = Field();
    return field ? field->CellHeightOffset(column, row) : 0;
  }
  int32_t BattleGroundOriginX() override {
    const TFightField* field = Field();
    return field ? field->GroundOrigin().X : 0;
  }
  bool IsSiegeFight() override {
    const TFightField* field = Field();
    return field && field->IsSiegeFight();
  }
  bool NamePlatesOff() override {
    const TFightField* field = Field();
    return field && field->NoPlate != 0;
  }
  void SetFieldHold() override {
    // FieldFlagSet reports this flag. Nothing in this class lowers it, so a caller that raises it
    // cannot take it back through the seam.
    if (TFightField* field = Field()) field->HoldFlag = 1;
  }
  bool FieldFlagSet() override {
    const TFightField* field = Field();
    return field && field->HoldFlag != 0;
  }
  // ---- the chat bar's fight actions
  void SendQuitOutcome() override { LeaveSpectating(); }
  // Read from the manager's panel, so it gives a value with or without a field.
  uint8_t OutcomeChoice() override { return manager_->OutcomePanel().Outcome; }
  bool WholeRetreatOrdered() override { return AllSoldiersRetreated(); }
  void RetreatWholeArmy() override { fight::RetreatWholeArmy(); }
  // ---- the remote controller's window
  void ShowAutoPlayWindow() override {
    if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->Show();
  }
  // The automatic re-login: the per-role window takes the player's id and
  // records; the remote window also gets its remembered bag slot back before
  // 23/76 is sent.
  void TakeAutoBattleRecords(uint32_t playerId) override {
    TAutoSlgPlayForm* w = AutoSlgPlayForm();
    // The id is written before either branch below, so it is already in place when the records are
    // loaded.
    if (w) w->LastCharacterId = static_cast<int32_t>(playerId);
    if (TVX_AutoPlayForm* remote = AutoPlayWindow()) {
      remote->RestoreAfterReconnect();
    } else if (w) {
      // Taken only when there is no remote window; with one, RestoreAfterReconnect does the work
      // and these two calls are not made here. The records are loaded before the role is refreshed
      // from them.
      w->LoadFromPlayer();
      w->RefreshRole();
    }
  }
  void ApplyAutoPlaySettings() override {
    if (TVX_AutoPlayForm* remote = AutoPlayWindow()) remote->Start();
  }
  // ---- the automatic-battle settings windows
  void ForgetAutoFightPartner(uint32_t npcId) override {
    if (TAutoSlgPlayForm* w = AutoSlgPlayForm()) w->ForgetPartner(npcId);
  }
  // ---- the skill window (TWy_SkillForm)
  bool SkillUsePending() override { return fight::SkillUsePending(); }
  // The fight:: prefix picks the free function. Without it the name would find this method again
  // and call itself without end.
  void CancelPendingSkill() override { fight::CancelPendingSkill(); }
  void PickSkillTarget(uint8_t mode, uint32_t id, uint32_t ownerId) override {
    if (TWy_SkillForm* w = SkillWindow()) w->UsePendingSkill(mode, id, ownerId);
  }
  void RefreshSkillWindows() override { fight::RefreshSkillWindows(); }
  // ---- the skill motion table and the floating numbers
  uint16_t SkillMotionCount() override { return fight::SkillMotionCount(); }
  uint16_t SkillMotionIndex(uint16_t motionId) override { return fight::SkillMotionIndex(motionId); }
  std::array<uint8_t, 5> MotionWeaponGroups(uint16_t index) override {
    if (!MotionSkill()) return {};
    const auto& classes = MotionSkill()->Motion(index).WeaponClasses;
    // Entry 0 of the classes is left out, so result 0 is class 1 and result 4 is class 5. Without
    // the motion table all five are 0.
    return {classes[1], classes[2], classes[3], classes[4], classes[5]};
  }
  int32_t MotionHitTime(int32_t slot) override {
    const KP_TMotionSkill* motions = MotionSkill();
    // Must come before ChosenSkillMotion, which uses the motion table without testing it.
    if (!motions) return 0;
    // When no skill or row is found the index is 0, and the time is then read from motion 0 rather
    // than skipped.
    return motions->Motion(ChosenSkillMotion(slot)).ImpactTime;
  }
  // ---- the map's fight requests
  void OfferFightTarget(uint32_t playerId) override {
    actors::THumManage* people = manager_->People();
    const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(playerId)) : 0;
    // Players' slots start at 1. This test also covers a missing people list and has to pass
    // before people is dereferenced.
    if (slot <= 0) return;
    const actors::THuman& target = *people->Player(slot);
    // Read once, so the three requests judge the same pointer mode. All three are made each time;
    // which of them applies is left to the manager.
    const uint8_t mode = base::Service<seams::MainForm>().PointerMode();
    manager_->RequestPk(mode, target);
    manager_->RequestJoin(mode, target);
    manager_->RequestWatch(mode, target);
  }
  void RequestPointedPk(uint32_t playerId) override {
    actors::THumManage* people = manager_->People();
    const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(playerId)) : 0;
    // The one-request counterpart of OfferFightTarget, with the same slot rule: 0 or less means
    // the player was not found.
    if (slot > 0) manager_->RequestRoyalePk(base::Service<seams::MainForm>().PointerMode(), *people->Player(slot));
  }
  void OfferNpcFightTarget(int slot, uint32_t /*npcId*/) override {
    actors::THumManage* people = manager_->People();
    // Slots 1 to kEventNpcSlots inclusive are valid. Outside them npc is null and both requests
    // are still made, so they have to accept a null.
    const actors::THuman* npc =
        people && slot >= 1 && slot <= actors::kEventNpcSlots ? people->EventNpc(slot) : nullptr;
    const uint8_t mode = base::Service<seams::MainForm>().PointerMode();
    manager_->RequestNpcPk(mode, npc, slot);
    manager_->RequestNpcJoin(mode, npc, slot);
  }
  bool IsForcedFighter(uint32_t npcId) override {
    const TBattleOrganForm* organ = BattleOrganForm();
    // The organ form works with 16-bit ids. Without the range test an id of 65537 would be cut to
    // 1 and match another NPC; IsForbiddenFighter keeps the same rule.
    return organ && npcId <= 0xFFFF && organ->IsLockedSupport(static_cast<uint16_t>(npcId));
  }
  bool IsForbiddenFighter(uint32_t npcId) override {
    const TBattleOrganForm* organ = BattleOrganForm();
    return organ && npcId <= 0xFFFF && organ->IsForbidden(static_cast<uint16_t>(npcId));
  }
  bool BattleOrganOffered() override {
    const TBattleOrganForm* organ = BattleOrganForm();
    return organ && organ->OpenedByServer != 0;
  }
  bool IsCurrentFighter(uint32_t playerId) override {
    const TFightField* field = Field();
    // The slot test comes first: with nobody's turn and a player not found, two zeros could
    // otherwise compare as equal.
    return field && field->CurrentSlot >= 1 &&
           field->FindHumanSlot(static_cast<int32_t>(playerId)) == field->CurrentSlot;
  }
  void OpenBattleOrgan() override {
    if (TBattleOrganForm* organ = BattleOrganForm()) {
      // Loaded before Show, so the window opens on the file's data.
      organ->LoadFile();
      organ->Show();
    }
  }
  void RequestPartnerPk(uint32_t partnerId, uint32_t /*ownerId*/) override {
    // The request needs the partner's row as well as his id, so the manager looks the row up; the
    // owner's id plays no part.
    manager_->RequestPartnerPk(base::Service<seams::MainForm>().PointerMode(), manager_->PartnerRowOf(partnerId),
                               partnerId);
  }
  void SendKindRequest(uint32_t targetId, uint16_t index, uint8_t kind) override {
    manager_->RequestOfKind(targetId, index, kind);
  }
  std::unique_ptr<seams::FloatingNumber> NewFloatingNumber() override {
    const TFightField* field = Field();
    // The digit pictures are fixed at this point. A number made while there is no field stays
    // undrawn even if a field appears later.
    return std::make_unique<TFloatingNumberSeam>(field ? field->Context().Numbers : nullptr);
  }

 private:
  // Null when there is no field; callers test the result, as an element may have no structure.
  world::TSetSceElement* StructureOf(int32_t element) const {
    const TFightField* field = Field();
    return field ? field->StructureSlots.Structure(element) : nullptr;
  }
  // The motion slot of the chosen skill of the fighter in the slot; 0 none.
  uint16_t ChosenSkillMotion(int32_t slot) const {
    const TFightField* field = Field();
    const TFightHum* f = field ? field->Fighter(slot) : nullptr;
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    if (!f || !tables) return 0;
    // Goes from the fighter's chosen skill to its table row, from the row to the motion id, and
    // from there to the motion's index. Row 0 means the skill is not in the table and ends the
    // search.
    const uint16_t row = tables->Skill.IndexOf(f->ChosenSkill);
    if (row == 0) return 0;
    // Relies on the caller having checked that the motion table is loaded, as MotionHitTime does.
    return MotionSkill()->IndexOfMotion(tables->Skill.Rows().U16(row, gamedb::SkillOffset::Word120));
  }

  TFightField* Field() const { return manager_->Field(); }
  // Declared before manager_ on purpose: members are initialised in this order, and manager_ is
  // read from owned_.
  std::unique_ptr<TFightManage> owned_;
  TFightManage* manager_;
};

}  // namespace

// Only borrows the manager, which must outlive the seam; neither its making nor its end touches
// the global manager.
std::unique_ptr<seams::Fight> NewFightSeam(TFightManage& manager) { return std::make_unique<TFightSeam>(manager); }

// Three helpers set how strict a receiver is. Those made by on go straight to the manager, those
// by onField need a field, and those by onFight also need a local player whose FightState is not
// 0. A new message should use the one that matches what its handler takes for granted.
void RegisterFightMessages(net::TFConnect& connect, TFightManage& manager) {
  RegisterRetreatMessages(connect);
  RegisterForgottenSkills(connect);
  connect.RegisterReceiver(net::MsgFight, 250, [&manager](const net::BodyReader& body) { manager.StartFight(body); });
  connect.RegisterReceiver(net::MsgFight, 0, [&manager](const net::BodyReader& body) { manager.RevLeaveFight(body); });
  auto on = [&connect, &manager](uint8_t group, uint8_t sub, void (TFightManage::*handler)(const net::BodyReader&)) {
    // The stored receiver copies the handler, since the parameter is gone once this helper
    // returns; the manager is kept by reference.
    connect.RegisterReceiver(group, sub,
                             [&manager, handler](const net::BodyReader& body) { (manager.*handler)(body); });
  };
  // The round's results and the events of a running fight.
  on(net::MsgFightAction, 1, &TFightManage::RevAttackSkill);
  on(net::MsgFightAction, 2, &TFightManage::RevRoundReset);
  // Eight sub-numbers share one handler, which is given only the body, so whatever tells them
  // apart has to be read from there.
  for (uint8_t sub = 3; sub <= 10; ++sub) on(net::MsgFightAction, sub, &TFightManage::RevRoundValue);
  on(net::MsgFightSkill, 1, &TFightManage::RevAttrValues);
  on(net::MsgFightSkill, 2, &TFightManage::RevClockReset);
  on(net::MsgFightCount, 1, &TFightManage::RevRoundNumber);
  // Subs 6 and 14 are missing from this list because they go to RevSupporter, and 12 and 13
  // because onFight registers them further down.
  for (uint8_t sub : {1, 3, 4, 5, 7, 8, 15, 16}) on(net::MsgFightEvent, sub, &TFightManage::RevFightEvent);
  on(net::MsgFightEvent, 6, &TFightManage::RevSupporter);
  on(net::MsgFightEvent, 14, &TFightManage::RevSupporter);
  on(net::MsgFight, 1, &TFightManage::RevFighterLeaves);
  on(net::MsgFight, 3, &TFightManage::RevJoinResult);
  on(net::MsgFight, 11, &TFightManage::RevEscape);
  on(net::MsgFight, 16, &TFightManage::RevFormChange);
  on(net::MsgFight, 17, &TFightManage::RevFighterVanish);
  on(net::MsgFight, 18, &TFightManage::RevFighterExp);
  // The auto-heal pills left, kept on the local player for the chat bar.
  // The count is kept before the show byte is read: a body cut there still
  // sets it.
  connect.RegisterReceiver(net::MsgFight, 9, [](const net::BodyReader& body) {
    // Without a local player the count is dropped, yet the notice below can still appear.
    if (player::TPlayer* me = player::LocalPlayer()) me->AutoHealCount = body.U8(2);
    const net::AutoHealCount heal = net::AutoHealCount::Decode(body);
    if (heal.Show) widgets::NoticeBoxes().ShowText(heal.Notice(), 2000);
  });
  // The field's own messages, only while a field exists.
  auto onField = [&connect, &manager](uint8_t group, uint8_t sub,
                                      void (TFightField::*handler)(const net::BodyReader&)) {
    connect.RegisterReceiver(group, sub, [&manager, handler](const net::BodyReader& body) {
      // Looked up when the message arrives, not at registration, when there may be no field yet; a
      // message without one is dropped.
      if (TFightField* field = manager.Field()) (field->*handler)(body);
    });
  };
  onField(net::MsgFight, 12, &TFightField::RevWinnerSide);
  // The end-of-fight countdown starts with 81/3.
  connect.RegisterReceiver(net::MsgSpecialFloor, 3, [&manager](const net::BodyReader&) {
    // Written out because StartEndCountdown takes no body, which onField's handler type requires.
    if (TFightField* field = manager.Field()) field->StartEndCountdown();
  });
  onField(net::MsgFight, 248, &TFightField::RevConditionEnd);
  onField(net::MsgBattleOrgan, 1, &TFightField::RevFightTalk);
  onField(net::MsgBattleOrgan, 2, &TFightField::RevTalkReader);
  onField(net::MsgBattleOrgan, 3, &TFightField::RevConditionMsg);
  onField(net::MsgBattleOrgan, 5, &TFightField::RevCloseTalk);
  onField(net::MsgBattleOrgan, 4, &TFightField::RevNpcFacings);
  // 53/12 and 53/13 only while the player also fights or watches.
  auto onFight = [&connect, &manager](uint8_t sub, void (TFightField::*handler)(const net::BodyReader&)) {
    connect.RegisterReceiver(net::MsgFightEvent, sub, [&manager, handler](const net::BodyReader& body) {
      const actors::THuman* local = manager.LocalPlayer();
      // Stricter than onField: a field can exist while the player's FightState is 0, and the
      // message is then ignored.
      if (TFightField* field = manager.Field(); field && local && local->FightState != 0) (field->*handler)(body);
    });
  };
  // Back to on: these reach the manager with no field too, so their handlers may not assume one.
  on(net::MsgFight, 4, &TFightManage::RevFightStates);
  on(net::MsgFight, 5, &TFightManage::SupportRoleInfo);
  on(net::MsgFight, 15, &TFightManage::RevReturnTransition);
  on(net::MsgFight, 249, &TFightManage::RevFieldMode);
  on(net::MsgNpcState, 4, &TFightManage::RevNpcStates);
  on(net::MsgFight, 14, &TFightManage::RevPartnerUpdate);
  connect.RegisterReceiver(net::MsgFight, 13, [&manager](const net::BodyReader& body) {
    TFightField* field = manager.Field();
    // A field can be without its item list, so both are tested before the body is read.
    if (!field || !field->FieldItems) return;
    // The byte at 2 chooses the action: 1 adds items, 2 takes one, and other values do nothing.
    // The whole body is passed on, that byte included.
    if (body.U8(2) == 1) field->FieldItems->RevAddItems(body);
    if (body.U8(2) == 2) field->FieldItems->RevTakeItem(body);
  });
  onFight(12, &TFightField::RevKnockBack);
  onFight(13, &TFightField::RevTurnStart);
  on(net::MsgFight, 251, &TFightManage::RevStructures);
  on(net::MsgFight, 252, &TFightManage::RevStructureUnit);
  on(net::MsgFight, 253, &TFightManage::RevUpdateStructure);
  RegisterSkillTreeMessages(connect);
}

TFightManage& InstallFightSeams(base::ServiceSet& seams, net::TFConnect& connect, TFightContext context) {
  // The seam comes first because the receivers need its manager. The service set then owns the
  // seam and the seam owns the manager, so the returned reference and the receivers are good only
  // as long as the set keeps the seam.
  TFightSeam& seam =
      seams.Own<seams::Fight>(std::make_unique<TFightSeam>(std::make_unique<TFightManage>(std::move(context))));
  InstallPortraitFrameSeam(seams);
  RegisterFightMessages(connect, seam.Manager());
  return seam.Manager();
}

}  // namespace fight
