/*
 * Builds a player's settings file in two stages: one function lists the lines for a character, the
 * other joins a list of lines with the chosen ending, so a test can alter lines in between.
 */
#include "testkit/settings_file_writer.h"

namespace testkit {

// The ending follows the last line too; an empty list gives an empty text.
std::string SettingsFileText(const std::vector<std::string>& lines, std::string_view ending) {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(ending);
  return text;
}

std::vector<std::string> SystemSettingsLines(unsigned playerId) {
  std::vector<std::string> lines = {"User=" + std::to_string(playerId),
                                    "[System]",
                                    "musicOn=1",
                                    "soundOn=1",
                                    "phonicoOn=1",
                                    "musicVolume=5",
                                    "soundVolume=5"};
  for (int i = 1; i <= 11; ++i) lines.push_back("HumInfo" + std::to_string(i) + "=1");
  const char* colours[] = {"9", "10", "6", "4", "1"};
  // The keys count from 1 and the array from 0, so ChannelColor3 gets 6.
  for (int i = 1; i <= 5; ++i) lines.push_back("ChannelColor" + std::to_string(i) + "=" + colours[i - 1]);
  for (const char* tail :
       {"BattleSwitch=1", "AutoReConnect=0", "SaveChatMessage=0", "MiddleCompoundUse=0", "HighCompoundUse=0"})
    lines.emplace_back(tail);
  return lines;
}

}  // namespace testkit
