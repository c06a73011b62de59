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

  int Channel = 0;
  std::string Whisper;

  int InputBarChannel() override { return Channel; }
  std::string WhisperTargetText() override { return Whisper; }
  void RemoveWhisperName(const std::string& n) override { Note("whisper name removed " + n); }
  void AddTalkLine(int32_t speaker, const std::string& text, int kind, int colour) override {
    Note("talk " + std::to_string(speaker) + " " + text + " " + std::to_string(kind) + " " + std::to_string(colour));
  }
};

}  // namespace testkit
