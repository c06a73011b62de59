/*
 * Supplies the demo's activity and forum content and answers the requests that go with it. The
 * activity list places both activities in the first sample scene, and the go-to answer leads to
 * that scene's entry point. Forum reads and topics use fixed data, so the only state that can
 * change is the whereabouts shared with the rest of the demo.
 */
#include "demo/demo_activity.h"

#include "base/big5_text.h"
#include "demo/demo_city.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/scene/scene_presence_messages.h"

namespace testkit {

std::vector<std::string> DemoActivityBodies() {
  // The two lines show both kinds of schedule: this one is set by weekday and has no date, the
  // market has a date and weekday 0.
  const ActivityLine morning{.Weekday = 5,
                             .Name = base::Big5Text("村口晨練"),
                             .Start = 900,
                             .Duration = 60,
                             .Scene = mkdata::kFirstSceneId,
                             .Description = base::Big5Text("每週五早上在村口一起練功。")};
  const ActivityLine market{.Weekday = 0,
                            .Name = base::Big5Text("新春市集"),
                            .Start = 2000,
                            .Duration = 120,
                            .Scene = mkdata::kFirstSceneId,
                            .Date = 20270101,
                            .Description = base::Big5Text("新年夜的市集，商人帶來各地的貨物。")};
  return {ActivityRecordsBody({morning, market}), ActivityStatesBody({{1, 1}, {2, 0}}), ForumNewsBody(0)};
}

LoopbackScript& AnswerActivityGoTo(LoopbackScript& script, std::shared_ptr<DemoWhereabouts> where, uint32_t ownId) {
  // The size of 3 is part of the pattern, so byte 2, the activity asked for, is present when the
  // handler reads it.
  return script.AnswerWith(BodyPattern(net::MsgActivity, 14).Size(3), [where, ownId](const std::string& body) {
    constexpr uint8_t kRunning = 1;
    // Asking for any other activity yields an empty list, so the player stays where he is.
    if (net::BodyReader(body).U8(2) != kRunning) return std::vector<std::string>{};
    std::vector<std::string> bodies;
    const TPoint place{kDemoEntryX, kDemoEntryY};
    // From another scene the move goes through the whereabouts, which also supplies its bodies.
    // Without whereabouts, or when already in the scene, a placement at the entry is enough.
    if (where && where->Scene != mkdata::kFirstSceneId) {
      bodies = where->Move(ownId, mkdata::kFirstSceneId, place);
    } else {
      bodies.push_back(net::TeleportPlacement{ownId, mkdata::kFirstSceneId, kDemoEntryX, kDemoEntryY, {}}.Encode());
    }
    // The arrival is told last, after the bodies that place the player.
    bodies.push_back(ActivityArrivedBody(kRunning));
    return bodies;
  });
}

LoopbackScript& AnswerForumReads(LoopbackScript& script) {
  return script.Answer(BodyPattern(net::MsgActivity, 20).Size(4), {ForumExperienceBody(kDemoForumExperience)});
}

std::vector<ForumTopicLine> DemoForumTopics() {
  static const char* const kTopics[][3] = {
      {"1", "12/18", "新手村的練功心得"},
      {"2", "12/18", "今晚一起去釣魚"},
      {"3", "12/17", "市集的新貨物"},
      {"4", "12/17", "任務卡住了怎麼辦"},
      {"1", "12/16", "夥伴的培養方法"},
      {"2", "12/16", "大家好"},
      {"3", "12/15", "下週的活動時間與地點公告整理"},
      {"4", "12/15", "怎麼換頻道"},
      {"1", "12/14", "副本的打法"},
      {"2", "12/14", "聖誕節快到了"},
      {"3", "12/13", "村長的新任務"},
      {"4", "12/13", "忘記密碼了"},
  };
  std::vector<ForumTopicLine> topics;
  int n = 0;
  for (const auto& [kind, head, title] : kTopics)
    topics.push_back({"http://forum.example/topic?id=" + std::to_string(++n), kind, head, title});
  return topics;
}

}  // namespace testkit
