#pragma once
// What the fixtures of the skill windows share: the tables the test kit writes
// to the user roots, answered by the sprite world; a local player; a fight
// manager behind the fight seam and the skill windows' context on the player;
// a protocol whose bodies are kept; the notices shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "fight/field/fight_manage.h"
#include "fight/fight_seams.h"
#include "fight/skill_trees/skill_windows.h"
#include "net/protocol.h"
#include "platform/system/text_codec.h"
#include "player/player.h"
#include "tables_world.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "testkit/widget_harness.h"

namespace fight_tests {

class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

// Each notice as its UTF-8 text and its time, "text ms".
struct Notices final {
  void ShowText(const std::string& big5, int32_t ms) {
    Shown.push_back(platform::Big5ToUtf8(big5) + " " + std::to_string(ms));
  }
  // The notices shown since the last take.
  std::vector<std::string> Take() { return std::exchange(Shown, {}); }
  std::vector<std::string> Shown;
};

class SkillWorldFixture : public testkit::WidgetFixture {
 protected:
  void TearDown() override {
    fight::SetSkillWindowContext({});
    actors::SetSpriteWorld(nullptr);
    net::SetFConnect(nullptr);
    testkit::WidgetFixture::TearDown();
  }

  // The skill, NPC and item tables written to the roots, read and answered.
  void LoadTables() {
    world.tables.Skill.LoadFromFile(roots.Files());
    world.tables.Npc.LoadFromFile(roots.Files());
    world.tables.Item.LoadFromFile(roots.Files());
    actors::SetSpriteWorld(&world);
  }
  // The player with its id, on the harness's pictures.
  player::TPlayer& MakePlayer(int32_t id) {
    player = std::make_unique<player::TPlayer>(0, &h.Pictures());
    player->Id = id;
    return *player;
  }
  // A partner in the player's row, its skills unlearned.
  actors::TFollowNpc& AddPartner(int row, uint16_t npc, uint8_t number) {
    actors::TFollowNpc& f = *player->Followers[static_cast<size_t>(row)];
    f.Id = npc;
    f.Present = 1;
    f.PartnerNo = number;
    for (auto& s : f.Skills) s.Level = 0;
    player->PartnerCount = std::max<uint8_t>(player->PartnerCount, number);
    return f;
  }
  // The fight manager behind the fight seam.
  void StartFightManager() {
    manager = std::make_unique<fight::TFightManage>(fight::TFightContext{});
    fightSeam = fight::NewFightSeam(*manager);
    fightScope = std::make_unique<base::ScopedService<seams::Fight>>(*fightSeam);
  }
  // The skill windows' context: the player, the user files and the field.
  void InstallSkillWindows(std::function<fight::TFightField*()> field) {
    fight::InstallSkillWindowSeams(
        installed, {[this] { return player.get(); }, [this] { return &roots.Files(); }, std::move(field)});
  }
  // The protocol the windows send through keeps its bodies.
  void StartProtocol() {
    connect.SetOutgoingSink(&queue);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
  }
  // The bodies sent since the last take, their bytes in decimal, "|" after each.
  std::string TakeBodies() {
    std::string all;
    for (const std::string& b : queue.Bodies) {
      for (unsigned char c : b) all += std::to_string(c) + " ";
      all += "| ";
    }
    queue.Bodies.clear();
    return all;
  }

  testkit::TempRoots roots;
  TablesWorld world;
  Notices notices;
  testkit::NoticeBoxes noticeScope{notices};
  Queue queue;
  net::TFConnect connect;
  std::unique_ptr<player::TPlayer> player;
  std::unique_ptr<fight::TFightManage> manager;
  std::unique_ptr<seams::Fight> fightSeam;
  std::unique_ptr<base::ScopedService<seams::Fight>> fightScope;
  base::ServiceSet installed;
};

}  // namespace fight_tests
