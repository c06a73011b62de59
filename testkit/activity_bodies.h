#pragma once
// The server's bodies of the activity calendar and the forum panel (group
// 88), and the answer of the forum's web service, as the tests and the demo
// send them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

struct ActivityLine {
  uint8_t Weekday = 1;       // 0: an activity on a date
  std::string Name = "Run";  // Big5
  uint16_t Start = 900, Duration = 60, Scene = 0, Npc = 0;
  uint32_t Date = 0;                 // YYYYMMDD
  std::string Description = "text";  // Big5
};

// One record of 187 bytes; a length below 0 is the text's own, and the
// texts are cut to their fields (17 and 150 bytes) whatever the length says.
std::string ActivityRecordBytes(const ActivityLine& Activity, int NameLength = -1, int DescriptionLength = -1);
// 88/18: the count and the records.
std::string ActivityRecordsBody(const std::vector<ActivityLine>& Activities);
// 88/19: the rows, each an activity number and its status (1 running).
std::string ActivityStatesBody(const std::vector<std::pair<uint8_t, uint8_t>>& Rows);
// 88/20: the player has arrived at the activity.
std::string ActivityArrivedBody(uint8_t Activity);
// 88/25: the forum has news unless the flag is 1.
std::string ForumNewsBody(uint8_t Flag);
// 88/28: experience gained by a topic read.
std::string ForumExperienceBody(uint32_t Amount);

// A topic of the forum's web service, UTF-8: shown as "[Kind] Head Title"
// behind its link.
struct ForumTopicLine {
  std::string Link, Kind, Head, Title;
};
// The SOAP answer of the forum-topics operation listing the topics.
std::string ForumServiceAnswer(const std::vector<ForumTopicLine>& Topics);

}  // namespace testkit
