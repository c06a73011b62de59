// The double click on a person (THumManage.PickPointed): only another player
// reacts, becoming the whisper target, or in the battle-royale arena the
// target of a fight request.
#include "actors/hum_manage.h"
#include "base/service.h"
#include "seams/chat.h"
#include "seams/chat_side.h"
#include "seams/fight.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "seams/shell.h"

namespace actors {

void THumManage::PickPointed() {
  seams::MiniGames& games = base::Service<seams::MiniGames>();
  if (games.MiniGameMode() != 0 || games.ConundrumShown() || !base::Service<seams::MainForm>().RoleEntered()) return;
  SetPointed(-1);
  ClearPicked();
  if (!hovered_.Valid) return;
  const int32_t code = hovered_.Code;
  SetPointed(code);
  if (code == 0) {
    LocalPlayer().Clicked();
  } else if (code <= kPlayerSlots) {
    if (THuman* p = Player(code)) OtherPlayerClicked(*p);
  } else if (code <= kMapNpcCodeLast) {
    if (THuman* npc = EventNpc(code - kPlayerSlots)) npc->Clicked();
  }
}

void THumManage::OtherPlayerClicked(const THuman& other) {
  if (base::Service<seams::Guild>().InRoyaleArena()) {
    seams::Fight& fight = base::Service<seams::Fight>();
    if (!fight.FightRequestLocked()) fight.RequestPointedPk(static_cast<uint32_t>(other.Id));
    return;
  }
  const uint32_t id = static_cast<uint32_t>(other.Id);
  if (base::Service<seams::MainForm>().SideFormVisible()) {
    base::Service<seams::ChatSide>().SetNewerWhisperTarget(id);
  } else {
    base::Service<seams::Chat>().SetWhisperTarget(id);
  }
}

}  // namespace actors
