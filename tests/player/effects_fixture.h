#pragma once
// The local player over a picture database whose archive holds the effect
// strips written by the test kit (every frame one colour of its own), drawn on
// a small canvas, with the test clock, the senders writing to a recording
// queue and recording stand-ins for the neighbours the player asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/service.h"
#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "net/control_fields.h"
#include "net/protocol.h"
#include "platform/devices/surface.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/navigation.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "testkit/effect_pictures.h"
#include "testkit/heard_sounds.h"
#include "testkit/picture_archive_writer.h"
#include "testkit/test_roots.h"
#include "world/world_objects.h"
#include "world/world_seams.h"

namespace player::test {

// One strip of the archive: name, frames and the frames' size.
struct Strip {
  std::string Name;
  int32_t Frames;
  int32_t Width = 4, Height = 4;
};

class Queue final : public net::OutgoingSink {
 public:
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  // The group/sub pairs queued, as "74/2".
  std::vector<std::string> Pairs() const {
    std::vector<std::string> out;
    for (const std::string& b : Bodies)
      out.push_back(std::to_string(uint8_t(b[0])) + "/" + std::to_string(b.size() > 1 ? uint8_t(b[1]) : 0));
    return out;
  }
  std::vector<std::string> Bodies;
};

// The player's seam as the rule predicates read it: swimming and fighting.
class PlayerAnswers final : public seams::PlayerValues {
 public:
  explicit PlayerAnswers(TPlayer& p) : p_(p) {}
  bool IsSwimming() override { return p_.IsSwimming(); }
  uint8_t FightState() override { return p_.FightState; }

 private:
  TPlayer& p_;
};

class Form final : public seams::MainForm {
 public:
  net::ControlFields* Control() override { return &Fields; }
  net::ControlFields Fields;
};

// The transmission window's destination and sent flag.
class Transmission final : public seams::Navigation {
 public:
  uint8_t TransmissionDestination() override { return Destination; }
  int32_t TeleporterFuelKind() override { return FuelKind; }
  bool TeleporterUsed() override { return Sent; }
  void SetTeleporterUsed() override { Sent = true; }
  void ClearTeleporterUsed() override { Sent = false; }
  uint8_t Destination = 3;
  int32_t FuelKind = 0;  // the kind the window was opened for
  bool Sent = false;
};

class PlayerTest : public ::testing::Test {
 protected:
  explicit PlayerTest(const std::vector<Strip>& strips) {
    std::vector<testkit::ArchiveMember> members;
    for (size_t k = 0; k < strips.size(); ++k)
      members.emplace_back(strips[k].Name + ".bmp", testkit::StripBmp(static_cast<int32_t>(k), strips[k].Width,
                                                                      strips[k].Height, strips[k].Frames));
    roots_.Write("pic\\effects.Bmg", testkit::WritePictureArchive(members));
    media::RegisterArchive(db_.Archives, roots_.Files(), "pic\\effects.Bmg");
    for (const Strip& s : strips) media::LoadPicture(db_, s.Name, 0, 0, 1);
    db_.SetBackBuffer(canvas_.data());
    db_.SetDXDraw({canvas_.data(), kWidth, kHeight, kWidth * 2, {}});
    connect_.SetOutgoingSink(&queue_);
    net::SetFConnect(&connect_);
    net::ServerChosen = true;
    mapWorld_.CreateMap("", {});
    world::InstallWorldSeams(worldSeams_, mapWorld_);
    player_ = std::make_unique<TPlayer>(0, &db_);
    answers_ = std::make_unique<PlayerAnswers>(*player_);
    answersScope_ = std::make_unique<base::ScopedService<seams::PlayerValues>>(*answers_);
  }
  ~PlayerTest() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
  }
  TPlayer& P() { return *player_; }
  // The world map is seen from this map pixel.
  void SetView(int32_t x, int32_t y) { mapWorld_.SetViewOrigin(x, y); }
  void Advance(uint32_t ms) { clock_.Advance(ms); }
  uint16_t At(int32_t x, int32_t y) const { return canvas_[static_cast<size_t>(y * kWidth + x)]; }
  void Clear() { std::fill(canvas_.begin(), canvas_.end(), kBlank); }
  // Strip k's frame (1-based) shown at a pixel; 0 for the blank canvas, -1 for anything else.
  int32_t FrameAt(int32_t strip, int32_t x, int32_t y) const {
    const uint16_t v = At(x, y);
    for (int32_t cell = 0; cell < 32; ++cell)
      if (v == testkit::CellPixel(strip, cell)) return cell + 1;
    return v == kBlank ? 0 : -1;
  }

  static constexpr int32_t kWidth = 800, kHeight = 600;
  static constexpr uint16_t kBlank = 0;  // black, so additive sprites keep their own colour
  platform::TestClock clock_{100000};
  platform::ScopedClock scopedClock_{clock_};
  testkit::TempRoots roots_;
  media::TQo_CachePicDB db_{roots_.Files(), media::FullMemory};
  std::vector<uint16_t> canvas_ = std::vector<uint16_t>(kWidth * kHeight, kBlank);
  Queue queue_;
  net::TFConnect connect_;
  testkit::HeardSounds sounds_{{"Sound\\SEB0077.wav", "Sound\\SEB0051.wav"}};
  Form form_;
  // The program's world map, which the effects read through its seam too.
  platform::Surface mapSurface_{800, 600};
  world::TWorld mapWorld_{mapSurface_};
  base::ServiceSet worldSeams_;
  Transmission transmission_;
  base::ScopedService<seams::MainForm> formScope_{form_};
  base::ScopedService<seams::Navigation> transmissionScope_{transmission_};
  std::unique_ptr<TPlayer> player_;
  std::unique_ptr<PlayerAnswers> answers_;
  std::unique_ptr<base::ScopedService<seams::PlayerValues>> answersScope_;
};

}  // namespace player::test
