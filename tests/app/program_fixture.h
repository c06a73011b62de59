#pragma once
// The whole program on the sample data, headless, with its own seams, talking
// to the loopback server as --server makes it; and the ways a player goes
// through it: keys and clicks, the login, the demo conversation into the
// world and its fight, and what the player reads and hears.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "app/install_seams.h"
#include "base/big5_text.h"
#include "demo/login_scripts.h"
#include "demo/program_driver.h"
#include "fight/field/fight_manage.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "hud/main_screen/button_bars.h"
#include "hud/main_screen/time_effect_status_form.h"
#include "items/item_entries.h"
#include "items/role_window/role_window.h"
#include "media/effects/check_bmp.h"
#include "media/frame/frame_loop.h"
#include "media/pictures/formats/bmp_decoder.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/message_groups.h"
#include "platform/devices/audio.h"
#include "platform/devices/input.h"
#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "sample_dir.h"
#include "shell/connection/exit_window.h"
#include "shell/frame/main_form.h"
#include "shell/login/login_form.h"
#include "shell/login/server_select_form.h"
#include "shell/roles/role_create_form.h"
#include "shell/roles/role_select_form.h"
#include "testkit/golden_image.h"
#include "testkit/loopback_server.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/widget_base.h"

namespace app_tests {

using testkit::DemoCreation;

class ProgramFixture : public ::testing::Test, public testkit::ProgramDriver {
 protected:
  // The whole program under the sanitizers on a busy machine is slow: the
  // bounds only stop a run that hangs.
  static constexpr uint32_t kRealMsBound = 600000;

  static void SetUpTestSuite() {
    root_ = new std::filesystem::path(std::filesystem::path(::testing::TempDir()) /
                                      ("program_" + std::to_string(::getpid())));
    std::filesystem::remove_all(*root_);
    sample_ = new SampleDir("program_data");
  }
  static void TearDownTestSuite() {
    delete sample_;
    std::filesystem::remove_all(*root_);
    delete root_;
  }

  ProgramFixture() : ProgramDriver(sample_->Path(), TestUserDir(), kRealMsBound) {
    std::filesystem::create_directories(user_);
  }
  ~ProgramFixture() override {
    EXPECT_TRUE(FormsRefusedInFrame().empty())
        << "a box waited for a frame inside a frame: " << FormsRefusedInFrame().front();
    form_.reset();
    std::filesystem::remove_all(user_);
  }

  // The program connects to the loopback server at start-up and runs until
  // the login window has opened.
  void Start(testkit::LoopbackScript script, testkit::LoopbackServer::Options options = {}) {
    ASSERT_TRUE(StartProgram(std::move(script), options)) << Failure() << "\n" << server_->TranscriptHex();
  }
  // The program's audio is always mixed here, a frame's worth after each
  // frame: what is still playing then follows the stepped clock, not the
  // machine's load (the pauses around stopping a sound move the clock).
  void BeforeCreate() override {
    form_->OpenAudio = [this](platform::Mixer& mixer) {
      auto output = std::make_unique<platform::CaptureAudio>(mixer);
      capture_ = output.get();
      return output;
    };
  }
  void AfterFrame() override { Listen(); }

  // Without a server: the program stops on the server list. With Capture,
  // what the program plays is mixed into it.
  void StartOffline(platform::CaptureAudio** Capture = nullptr) {
    form_ = std::make_unique<shell::TForm1>(files_, loop_);
    form_->AdoptSeams(app::InstallSeams(*form_));
    if (Capture) {
      form_->OpenAudio = [Capture](platform::Mixer& mixer) {
        auto output = std::make_unique<platform::CaptureAudio>(mixer);
        *Capture = output.get();
        return output;
      };
    }
    ASSERT_TRUE(form_->FormCreate());
    loop_.RunStepped(2);
  }

  // The effects heard since EffectsHeard was emptied whose names end in tail.
  int EffectCount(const std::string& tail) {
    Listen(0);
    int n = 0;
    for (const std::string& p : EffectsHeard) n += p.ends_with(tail);
    return n;
  }
  // The demo conversation up to the new role standing in the first scene:
  // the login, the role of slot 2 made through the creation's pages (every
  // point on the third row's arrow). The demo server enters it as it was made.
  void EnterDemoWorld(testkit::LoopbackScript script, const DemoCreation& made = DemoCreation{}) {
    ASSERT_TRUE(EnterDemoWorldAs(std::move(script), made)) << Failure() << "\n"
                                                           << (server_ ? server_->TranscriptHex() : std::string());
  }
  // The demo world with fight 1, in its fixed rounds, starting 200 ms after
  // it (and a round's think time, when given), until the fight field stands.
  void EnterDemoFight(uint32_t thinkMs = testkit::kDemoThinkTimeMs) {
    testkit::DemoOptions options;
    options.FightAfterMs = 200;
    options.ScriptedFight = true;
    options.ThinkTimeMs = thinkMs;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(fight::FightManage(), nullptr);
    ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  }
  player::TPlayer& Me() { return player::LocalPlayerOf(*actors::HumManage()); }
  // Once the bag slot holds the item and the map has settled, the item is
  // used from the role window as a double click there would.
  void UseDemoBagItem(uint8_t slot, uint16_t itemId) {
    ASSERT_TRUE(RunUntil([&] { return Me().Bag[slot].ItemId == itemId; })) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    ASSERT_NE(role, nullptr);
    role->UseItem(slot);
  }

  // The row of the skill in a skill window's list (the world's or the
  // fight's), -1 when it lists none.
  template <class SkillWindow>
  static int32_t SkillRowOf(const SkillWindow& skills, uint16_t skillId) {
    const std::string id = std::to_string(skillId);
    for (int32_t row = 0; row < skills.SkillList->Count(); ++row)
      if (skills.SkillList->ItemData[static_cast<size_t>(row)] == id) return row;
    return -1;
  }

  // The skill window opened with Ctrl+S, and the point of the skill's row in
  // it that a press or a drag takes it from; nullopt, with the failure noted,
  // when the window does not open or lists no such skill.
  std::optional<TPoint> SkillRowPoint(uint16_t skillId) {
    fight::TWy_SkillForm& skills = *fight::SkillWindow();
    Key('S', platform::kCtrlDown);
    if (!RunUntil([&] { return skills.Visible != 0; }, 20)) {
      ADD_FAILURE() << "the skill window did not open";
      return std::nullopt;
    }
    Frames(1);
    const int32_t row = SkillRowOf(skills, skillId);
    if (row < 0) {
      ADD_FAILURE() << "the skill window lists no skill " << skillId;
      return std::nullopt;
    }
    const TPoint origin = skills.SkillList->RowOrigin(row);
    return TPoint{origin.X + 60, origin.Y + 15};
  }

  // The floating notice's lines, newest last.
  std::vector<std::string> Notices() const {
    std::vector<std::string> lines;
    auto* box = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1*>(form_->Windows().NoticeBox());
    if (!box || !box->Visible) return lines;
    for (uint8_t i = 0; i < box->NoticeCount; ++i) lines.push_back(box->NoticeLines[i].NoticeText);
    return lines;
  }
  // The pointer moved onto the middle of a widget, as a hand moves it.
  void MoveOnto(const widgets::TQo_GrBasic& widget) {
    platform::InputEvent move;
    const TRect r = widget.GetScreenRect();
    move.X = (r.Left + r.Right) / 2;
    move.Y = (r.Top + r.Bottom) / 2;
    Push(move, {platform::InputKind::MouseMove});
  }
  bool NoticeShown(const char* utf8) const {
    const std::vector<std::string> lines = Notices();
    return !lines.empty() && lines.back() == base::Big5Text(utf8);
  }
  // A click on the scene's event NPC of this index, as a player aims it: the
  // pointer goes over his figure until it points at him. False when it never
  // does.
  bool ClickEventNpc(uint16_t index, platform::MouseButton button = platform::MouseButton::Left) {
    actors::THumManage& persons = *actors::HumManage();
    const actors::THuman* npc = persons.EventNpc(index);
    if (!npc) return false;
    const auto onHim = [&] {
      return persons.Hovered().Valid && persons.Hovered().Code == actors::kPlayerSlots + index;
    };
    // The pointer moves at least once: where it rests over him already is
    // not known here.
    platform::InputEvent e;
    bool found = false;
    for (int32_t dy = -30; dy <= 60 && !found; dy += 3)
      for (int32_t dx = -15; dx <= 15 && !found; dx += 5) {
        e.X = npc->ScreenX + dx;
        e.Y = npc->ScreenY - dy;
        Push(e, {platform::InputKind::MouseMove});
        found = onHim();
      }
    if (!found) return false;
    e.Button = button;
    Push(e, {platform::InputKind::MouseDown, platform::InputKind::MouseUp});
    return true;
  }
  // The role window opened as Ctrl+I opens it, once the world's steps and
  // their notice are over; null (with the failure) when it does not show.
  items::TQo_EquipForm2* OpenRoleWindowAfterTheWorldSteps() {
    AwaitWorldStepsOver();
    if (HasFatalFailure()) return nullptr;
    items::ToggleRoleWindow();
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    EXPECT_TRUE(role && role->Visible);
    if (!role || !role->Visible) return nullptr;
    Frames(2);
    return role;
  }
  // Every potion of the potion cell used through the role window, a double
  // click each, each answered (the stack one smaller) before the next.
  void UseEveryPotion(items::TQo_EquipForm2& role, int stack) {
    for (int left = stack; left > 0; --left) {
      SCOPED_TRACE(left);
      DoubleClickAt(Centre(role.Slot(testkit::kDemoPotionSlot)));
      ASSERT_TRUE(RunUntil([&] { return Me().Bag[testkit::kDemoPotionSlot].Count == left - 1; }, 200))
          << server_->TranscriptHex();
    }
  }
  // The notice holds the keyboard while it is up; the box it came from has
  // it back once the notice has closed.
  void AwaitNoticeClosed() {
    ASSERT_TRUE(RunUntil([this] { return !form_->Windows().NoticeBox()->Visible; }));
  }
  // Yes to the city button's question, which the talk box asks with the role
  // beside it.
  void AnswerCityQuestion() {
    widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
    EXPECT_EQ(box->Speaker.Id, static_cast<uint32_t>(Me().Id)) << "the role asks";
    AwaitNoticeClosed();
    Click(*box->OkButton);
  }
  // The demo's world steps are over: the main bar has taken its city layout
  // (92/53, sent after the second player's walk; the cabin list follows in the
  // same write), and the notice they bring has closed.
  void AwaitWorldStepsOver() {
    ASSERT_TRUE(RunUntil([] { return hud::MainButtonBar() && hud::MainButtonBar()->Mode == 1; }, 1000))
        << server_->TranscriptHex();
    Frames(2);
    AwaitNoticeClosed();
  }
  static bool ServerListShown() { return shell::SelectServerWindow() && shell::SelectServerWindow()->Visible; }
  // The timed-effect strip's remote-controller icon while it stands.
  widgets::TQo_GrBasic* ControllerIcon() {
    hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus();
    if (!strip || !strip->Visible) return nullptr;
    for (widgets::TQo_GrBasic* slot : strip->Slots)
      if (slot->Visible && slot->Tag == hud::TTimeEffectStatusForm::kRemoteController) return slot;
    return nullptr;
  }
  // The screenshots in the user directory, each verified against its record.
  std::vector<std::string> VerifiedPhotos() {
    std::vector<std::string> names;
    std::filesystem::path folder;  // the start-up made it, as "Photo"; names match without case
    for (const auto& entry : std::filesystem::directory_iterator(user_)) {
      std::string name = entry.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name == "photo") folder = entry.path();
    }
    if (folder.empty()) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".bmp") continue;
      const std::string stem = entry.path().stem().string();
      const auto bmp = files_.ReadAll("photo\\" + stem + ".bmp"), bft = files_.ReadAll("photo\\" + stem + ".bft");
      const auto header = bmp ? media::ReadBmpHeader(*bmp) : std::nullopt;
      if (bft && header && header->Width == 800 && header->Height == 600 && media::VerifyCheckBmp(*bmp, *bft))
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The window alone, as Drawn draws it, against its golden image: "" when
  // they match.
  std::string WindowAgainstGolden(const std::string& name, widgets::TQo_GrBasic& window) {
    const std::vector<uint16_t> pixels = Drawn(window);
    return testkit::CompareWithGolden(name, pixels.data(), window.W, window.H);
  }
  // The last frame, at the surface's size, against its golden image: "" when
  // they match.
  std::string FrameAgainstGolden(const std::string& name) {
    const auto& screen = backend_.Headless();
    return testkit::CompareWithGolden(name, screen.Frame().data(), screen.Width(), screen.Height());
  }
  // A window with no area of its own drawn alone on the cleared screen: what
  // it draws of its records, without the world and the panels around it.
  std::string AloneAgainstGolden(const std::string& name, widgets::TQo_GrBasic& window) {
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    window.FramePass(form_->InputDevice());
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < back.Height(); ++y)
      for (int32_t x = 0; x < back.Width(); ++x) pixels.push_back(back.Pixel(x, y));
    return testkit::CompareWithGolden(name, pixels.data(), back.Width(), back.Height());
  }
  // A part of the last frame against its golden image: "" when they match.
  std::string AreaAgainstGolden(const std::string& name, const TRect& r) {
    const auto& screen = backend_.Headless();
    std::vector<uint16_t> area;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        area.push_back(screen.Frame()[static_cast<size_t>(y) * screen.Width() + x]);
    return testkit::CompareWithGolden(name, area.data(), r.Right - r.Left, r.Bottom - r.Top);
  }

  static std::string ItemBody(uint8_t sub) { return std::string{char(net::MsgItem), char(sub)}; }
  bool Sent(const std::string& body) const { return SentCount(body) != 0; }
  size_t SentCount(const std::string& body) const {
    size_t n = 0;
    for (const auto& frame : server_->Frames()) n += frame.Body == body;
    return n;
  }
  bool SentMatching(const testkit::BodyPattern& pattern) const {
    for (const auto& frame : server_->Frames())
      if (pattern.Mismatch(frame.Body).empty()) return true;
    return false;
  }
  // The bodies sent from the frame at `first` on.
  std::vector<std::string> SentSince(size_t first) const {
    std::vector<std::string> bodies;
    for (size_t i = first; i < server_->Frames().size(); ++i) bodies.push_back(server_->Frames()[i].Body);
    return bodies;
  }
  // The bodies sent of that group and sub-code, in order.
  std::vector<std::string> SentBodies(uint8_t group, uint8_t sub) const {
    std::vector<std::string> bodies;
    for (const auto& frame : server_->Frames())
      if (frame.Body.size() >= 2 && uint8_t(frame.Body[0]) == group && uint8_t(frame.Body[1]) == sub)
        bodies.push_back(frame.Body);
    return bodies;
  }
  // Where among the frames sent the automatic-play settings (23/78) stand.
  std::vector<size_t> AutoPlayStartsSent() const {
    const std::string settings = ItemBody(78);
    std::vector<size_t> at;
    const auto& frames = server_->Frames();
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].Body.size() == 20 && frames[i].Body.compare(0, 2, settings) == 0) at.push_back(i);
    return at;
  }
  // The window alone, as its own frame pass draws it on a cleared screen.
  std::vector<uint16_t> Drawn(widgets::TQo_GrBasic& window) {
    platform::Surface& back = form_->Loop().BackBuffer();
    back.Clear();
    window.FramePass(form_->InputDevice());
    const TRect r = window.GetScreenRect();
    std::vector<uint16_t> out;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) out.push_back(back.Pixel(x, y));
    return out;
  }

  // With HearEffects set before Start, each sound effect and voice clip that
  // starts is noted in EffectsHeard and stopped, so that every start counts
  // once.
  bool HearEffects = false;
  std::vector<std::string> EffectsHeard;
  void Listen(uint32_t frames = platform::kMixRate * 30 / 1000) {
    if (!capture_ || !media::SoundSystem) return;
    if (HearEffects) NoteAndStopEffects();
    if (frames) capture_->Pull(frames);
  }
  void NoteAndStopEffects() {
    for (int32_t i = media::FirstEffectStream; i <= media::LastEffectStream; ++i) {
      media::Tyk_AudioFileStream& stream = *media::SoundSystem->Stream(i);
      if (!stream.Playing()) continue;
      EffectsHeard.push_back(stream.FileName());
      stream.Stop();
    }
    // The voice clips, by their names in the voice archive.
    if (media::VoicePlayer) {
      for (auto& channel : media::VoicePlayer->Channels) {
        if (!channel || !channel->Playing()) continue;
        EffectsHeard.push_back(channel->ClipName);
        channel->Stop();
      }
    }
  }
  platform::CaptureAudio* capture_ = nullptr;

  static std::filesystem::path TestUserDir() {
    return *root_ / ("user_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  std::filesystem::path user_ = TestUserDir();

  static inline std::filesystem::path* root_ = nullptr;
  static inline SampleDir* sample_ = nullptr;
};

}  // namespace app_tests
