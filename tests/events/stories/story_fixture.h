#pragma once
// A scene whose event scripts drive a picture story: the talk texts, a story
// package of one scene the test describes, the main-screen windows and the
// help window recorded, the talk boxes answered as the player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_talk.h"
#include "events/stories/avg_manage.h"
#include "net/messages/events/event_messages.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "scene_events_fixture.h"
#include "seams/hud.h"
#include "testkit/cg_writer.h"
#include "testkit/receive.h"
#include "testkit/talk_boxes.h"

namespace events::test {

enum : uint16_t {
  kLineHello = 601,
  kLineAsk = 602,
  kLineYes = 603,
  kLineNo = 604,
  kLineA = 605,
  kLineB = 606,
  kLineLong = 607  // wraps in every box
};
inline constexpr int32_t kStoryScene = 31;

struct StoryHud : seams::Hud {
  void ShowMainHud(uint8_t state) override { Shown.push_back(state); }
  void ShowMainHudKeepingAside() override { Shown.push_back(kKeptAside); }
  static constexpr uint8_t kKeptAside = 101;  // mode 1 leaving two bars aside
  std::vector<uint8_t> Shown;
};

struct HelpWindow : Dungeons {
  void ShowHelpWindow(bool shown) override { Visible = shown; }
  void PlaceHelpLeaveButton(int32_t x, int32_t y) override { Button = {x, y}; }
  bool Visible = false;
  TPoint Button{};
};

inline testkit::EveCdnFields StoryCdn(uint8_t category, uint16_t kind, uint16_t subKind, uint8_t link = 0) {
  testkit::EveCdnFields f;
  f.Category = category;
  f.Kind = kind;
  f.SubKind = subKind;
  f.Link = link;
  return f;
}

// A result (category, kind, A = SubKind, B = Value1, C = Value2, D = Value3).
inline testkit::EveCdnFields StoryResult(uint8_t category, uint16_t kind, uint16_t a = 0, uint16_t b = 0, int32_t c = 0,
                                         int32_t d = 0) {
  testkit::EveCdnFields f = StoryCdn(category, kind, a);
  f.Value1 = b;
  f.Value2 = c;
  f.Value3 = d;
  return f;
}

// An interaction record of lines (id, kind), every line a talk text.
inline testkit::EveInteract StorySurface(uint16_t index, uint8_t surfaceKind,
                                         std::vector<std::pair<uint16_t, uint8_t>> lines) {
  testkit::EveInteract s;
  s.Index = index;
  s.SurfaceKind = surfaceKind;
  for (const auto& [id, kind] : lines) s.Lines.push_back({0, id, 1, kind});
  return s;
}

class StoryTest : public SceneEventsTest {
 protected:
  StoryTest() {
    std::vector<testkit::TableRow> talks;
    for (auto [id, text] : {std::pair<uint16_t, const char*>{kLineHello, "你好"},
                            {kLineAsk, "去哪裡?"},
                            {kLineYes, "好"},
                            {kLineNo, "不要"},
                            {kLineA, "山上"},
                            {kLineB, "海邊"},
                            {kLineLong, "從這條山路一直往北走，過了那座老橋以後再往東轉，就能看到村子的入口了。"}}) {
      testkit::TableRow row(gamedb::kTalkFormat, {{gamedb::TalkOffset::Id, id}});
      row.Text(gamedb::TalkOffset::Text, base::Big5Text(text));
      talks.push_back(row);
    }
    roots_.Write(gamedb::kTalkFormat.Path, testkit::TableFile(gamedb::kTalkFormat, talks));
    tables_.Talk.LoadFromFile(roots_.Files());
    net::RegisterEventMessages(connect_);
    net::RegisterActivityMessages(connect_);
    net::RegisterDungeonMessages(connect_);
  }

  // The scene as story kStoryScene, the manager made anew over it.
  TAvgManage& Story(const testkit::CgMember& scene, const std::string& helpSpots = {}) {
    roots_.Write("Data\\CGEve.cmg", testkit::WriteCgPackage({{{kStoryScene, testkit::WriteCgMember(scene)}}}));
    if (!helpSpots.empty()) roots_.Write("data\\CgEve.dat", helpSpots);
    testkit::EveMember member;
    member.Npcs = {NpcAt(1, kGuard, 200, 200, {})};
    member.Doors.resize(1);
    member.Doors[0].Index = 5;
    member.Doors[0].Head.Events = {1};
    member.Events = {EventOf(1, 1)};
    Enter(member);
    M().SetBusyByte(1);
    return *M().Avg;
  }
  TAvgManage& A() { return *M().Avg; }
  void ServerStep(uint8_t kind, uint8_t sub, uint16_t op, uint8_t type, uint32_t value, uint16_t extra) {
    ASSERT_TRUE(testkit::Receive(connect_, testkit::ScriptStepOf(kind, sub, op, type, value, extra)));
  }
  // Frames of the story's own steps.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) A().UpdateTimers();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out(sent_.Bodies.begin() + static_cast<long>(seen_), sent_.Bodies.end());
    seen_ = sent_.Bodies.size();
    return out;
  }

  testkit::TalkBoxes boxes_;
  testkit::LogCapture log_;
  StoryHud hud_;
  HelpWindow help_;
  base::ScopedService<seams::Hud> h1_{hud_};
  base::ScopedService<seams::Missions> h2_{help_};
  size_t seen_ = 0;
};

}  // namespace events::test
