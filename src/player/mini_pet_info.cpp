/*
 * Draws one of the local player's partners as a small figure at the panel's place. A shown panel
 * runs the base frame pass and then DrawPartner, which goes from the row to the follower, from its
 * id to the NPC record and from there to the look and the sprite set. A missing link ends the
 * drawing without a message, while an exception is logged. One THuman is reused for the drawing,
 * so its place and look are set again before it is drawn.
 */
#include "player/mini_pet_info.h"

#include <exception>
#include <string>

#include "actors/follow_npc.h"
#include "actors/look_pattern.h"
#include "actors/player_cache.h"
#include "gamedb/rule_predicates.h"
#include "platform/log.h"
#include "player/partner_windows_common.h"

namespace player {
namespace {

using namespace partner_windows;

constexpr uint32_t kGreyed = 0x66666666;  // the blend of a partner without lives
constexpr TPoint kFigureShift{6, -6};
constexpr uint16_t kLookCodes[] = {gamedb::NpcOffset::Int18, gamedb::NpcOffset::Int22, gamedb::NpcOffset::Int26,
                                   gamedb::NpcOffset::Int30};
constexpr uint8_t kAllTriples = 255;

}  // namespace

TWy_MiniPetInfo::TWy_MiniPetInfo(widgets::TQo_GrBasic* parent)
    : widgets::TQo_GrBasic(parent), Figure(std::make_unique<actors::THuman>(-2, widgets::PictureDatabase())) {
  Figure->Kind = 4;
  Figure->LookPattern.fill(4);
}

TWy_MiniPetInfo::~TWy_MiniPetInfo() = default;

void TWy_MiniPetInfo::FramePass(widgets::TQo_HInputDevice& device) {
  if (Visible == 0) return;
  widgets::TQo_GrBasic::FramePass(device);
  DrawPartner();
}

void TWy_MiniPetInfo::DrawPartner() {
  if (!Figure || Visible == 0) return;
  try {
    TPlayer* p = Local();
    const gamedb::TGameTables* tables = Tables();
    // Row 0, the value a new panel has, gives no follower, so a panel not yet pointed at a row
    // draws nothing.
    const actors::TFollowNpc* f =
        p && PartnerRow >= 1 && PartnerRow <= kPartnerRows ? p->PartnerFollower(PartnerRow) : nullptr;
    if (!f || f->Id == 0 || !tables) return;
    const uint16_t record = tables->Npc.IndexOf(f->Id);
    if (record == 0) return;
    const gamedb::TTableFile& rows = tables->Npc.Rows();
    const TPoint at = GetScreenPos();
    actors::THuman& figure = *Figure;
    figure.ScreenX = at.X + FigureOffset.X + kFigureShift.X;
    figure.ScreenY = at.Y + FigureOffset.Y + kFigureShift.Y;
    for (uint8_t part = 1; part <= 4; ++part)
      actors::SeparatePatt(figure.LookPattern, rows.I32(record, kLookCodes[part - 1]), part, kAllTriples);
    // The partner's own look goes over the four NPC patterns just written, so this must follow
    // that loop.
    if (const uint8_t kind = gamedb::PartnerIndexOf(static_cast<uint16_t>(f->Id)); kind >= 1 && kind <= 9)
      actors::SeparatePetPatt(figure.LookPattern, static_cast<int32_t>(p->PetLookNo(kind)), kAllTriples, 1);
    const int32_t shape = rows.U16(record, gamedb::NpcOffset::Figure);
    actors::Trole_show* set = actors::SpriteWorld().SelectRoleShow(shape);
    if (!set) return;
    actors::TDrawArgs args;
    args.Overlay = f->Lives == 0 ? kGreyed : 0;
    figure.DrawSprite(set, shape, figure.FacedAction(0), args);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("partner panel: ") + e.what());
  }
}

}  // namespace player
