#pragma once
// The community and chat owners as a message test meets them: the lists it
// fills, the windows it shows, and each call that changes something noted as
// a short line through the fixture's Note.
#include <cstdint>
#include <set>
#include <string>

#include "seams/chat.h"
#include "seams/community.h"
#include "seams/community_mail.h"
#include "seams/community_team.h"

namespace testkit {

class CommunityFakes : public seams::Community,
                       public seams::CommunityTeam,
                       public seams::CommunityMail,
                       public seams::Chat {
 public:
  virtual void Note(std::string line) = 0;

  std::set<uint32_t> Friends, Army, Alliance;
  bool FriendsShown = false, ArmyShown = false, AllianceShown = false;
  int Channel = 0;
  std::string Whisper;

  bool IsInFriendList(uint32_t id) override { return Friends.count(id) > 0; }
  bool FriendsWindowShown() override { return FriendsShown; }
  void RedrawFriendsTab() override { Note("friends redrawn"); }
  void DeleteMailLogs(uint8_t slot) override { Note("mail logs deleted " + std::to_string(slot)); }
  bool IsInArmyList(uint32_t id) override { return Army.count(id) > 0; }
  bool ArmyWindowShown() override { return ArmyShown; }
  void RefreshArmyWindow() override { Note("army refreshed"); }
  bool IsInAllianceList(uint32_t id) override { return Alliance.count(id) > 0; }
  bool AllianceWindowShown() override { return AllianceShown; }
  void RefreshAllianceWindow() override { Note("alliance refreshed"); }
  void SetFriendProfileText(uint32_t, const std::string& t) override { Note("friend profile " + t); }
  void SetArmyMemberProfileText(uint32_t, const std::string& t) override { Note("army profile " + t); }
  void SetEmotionProfileText(const std::string& t) override { Note("emotion profile " + t); }
  void RevLeaveTeam(uint32_t id) override { Note("left team " + std::to_string(id)); }
  int InputBarChannel() override { return Channel; }
  std::string WhisperTargetText() override { return Whisper; }
  void RemoveWhisperName(const std::string& n) override { Note("whisper name removed " + n); }
  void AddTalkLine(int32_t speaker, const std::string& text, int kind, int colour) override {
    Note("talk " + std::to_string(speaker) + " " + text + " " + std::to_string(kind) + " " + std::to_string(colour));
  }
};

}  // namespace testkit
