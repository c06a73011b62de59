#pragma once
// The window set-up: builds the whole user interface once at start-up, on the
// main thread after the tables and managers exist, drawing the loading screen
// between its steps. The window list is one table in creation order, which is
// also the initial stacking order. An entry marked Later is a window whose
// class lives above the shell: the program's installer registers its maker
// (SetLaterMaker), and an entry left with no maker is made as a hidden
// placeholder. Setting WindowsLoaded is the last state change: it hands the
// client to the frame.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/sprites/startup_sprite_sets.h"
#include "media/effects/number_sprites.h"
#include "shell/startup/startup_sprites.h"
#include "shell/web/forum_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/input_device.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_base.h"

namespace media {
class TQo_CachePicDB;
class TQo_CloudManage;
}  // namespace media
namespace platform {
class FileSystem;
}

namespace shell {

// What the window set-up asks of the main form and the managers at its steps.
// The program answers only the server list's show (the login wiring): the
// people and equipment managers and the cursor are made by their owners, and
// the other steps answer nothing.
class TWindowSetupServices {
 public:
  virtual ~TWindowSetupServices() = default;
  // The server-selection window's own show operation.
  virtual void ShowServerSelection(widgets::TQo_GrBasic& /*Window*/) {}
  // THumManage with no marked human, then TWHumManage.
  virtual void CreatePeopleManagers() {}
  virtual void CreateEquipManager() {}
  // (The number and word styles, also known as PrepareNumberStyles and
  // PrepareBigWords, are loaded by the set-up itself.)
  virtual void CreateCursor() {}
  // ShowHuman, PetShowHuman, ChatShowHuman, NpcShowHuman, each only when not
  // made yet; NpcShowHuman is a map NPC with no name.
  virtual void CreateSparePersons() {}
  // 50 by 50 over the item table.
  virtual void CreateSpareItemGrid() {}
  // The Close command of the main form's window menu.
  virtual void EnableCloseCommand() {}
};

// Where an entry goes.
enum class TEntryMark : uint8_t {
  Main,              // registered with UIHandler
  Side,              // registered with ChatUIHandler
  Object,            // created and kept, not registered
  NotInShortMemory,  // as Main, but neither created nor registered in memory mode 2
};

// The set-up an entry gets beyond creation and registration.
enum class TEntryExtra : uint8_t {
  None,
  DialogOnlyOff,     // a message box that lets the other windows draw; before registration
  FriendMail,        // mail kind 0; after registration
  OrganisationMail,  // mail kind 1; after registration
  TopEdge,           // vertical position 0; after registration
  ChatInputDevice,   // the side window's input device
  ChatUIHandler,     // the side window's manager, over ChatInputDevice
};

struct TWindowEntry;
// What a maker may use beyond its entry: the volume window writes its levels
// into the writable files, the clouds draw with the picture database.
struct TMakerContext {
  platform::FileSystem& Files;
  media::TQo_CachePicDB* Pictures;
};
// Makes an entry's window, hidden; the placeholder maker makes the stand-in of
// a Later entry left with no maker.
using TWindowMaker = widgets::TQo_GrBasic* (*)(const TWindowEntry& Entry, const TMakerContext& Context);
// A maker that needs nothing but its entry.
template <widgets::TQo_GrBasic* (*Maker)(const TWindowEntry&)>
widgets::TQo_GrBasic* EntryOnly(const TWindowEntry& Entry, const TMakerContext&) {
  return Maker(Entry);
}

// An object entry's object: created and kept, never registered.
class TSetupObject {
 public:
  explicit TSetupObject(std::string_view Name) : ClassName(Name) {}
  virtual ~TSetupObject() = default;
  const std::string_view ClassName;
};
// Makes an object entry's object.
using TObjectMaker = std::unique_ptr<TSetupObject> (*)(const TWindowEntry& Entry, const TMakerContext& Context);

// An entry's maker: a window's or an object's.
struct TEntryMaker {
  constexpr TEntryMaker(TWindowMaker Maker) : Window(Maker) {}
  constexpr TEntryMaker(TObjectMaker Maker) : Object(Maker) {}
  widgets::TQo_GrBasic* operator()(const TWindowEntry& Entry, const TMakerContext& Context) const {
    return Window ? Window(Entry, Context) : nullptr;
  }
  friend constexpr bool operator==(const TEntryMaker&, const TEntryMaker&) = default;
  TWindowMaker Window = nullptr;
  TObjectMaker Object = nullptr;
};

struct TWindowEntry {
  int16_t Number;  // creation order, from 1; stable in every memory mode
  std::string_view ClassName;
  TEntryMark Mark;
  TEntryExtra Extra;
  bool ProgressBefore;  // the first entry of a group after the first
  TEntryMaker Make;
};

// The stand-in of a Later entry left with no maker: hidden, draws nothing,
// takes no input, and remembers the set-up it was given so that its place
// shows.
class TPlaceholderWindow : public widgets::TQo_GrBasic {
 public:
  explicit TPlaceholderWindow(std::string_view ClassName);
  void FramePass(widgets::TQo_HInputDevice&) override {}
  bool HitTest(int32_t, int32_t) override { return false; }
  void SetHandler(widgets::TQo_UIHandler* Handler) override;

  const std::string_view ClassName;
  widgets::TQo_UIHandler* Handler = nullptr;
  // Extras applied, and whether the window was registered when each came.
  struct TApplied {
    TEntryExtra Extra;
    bool Registered;
  };
  std::vector<TApplied> Applied;
};

// The stand-in of an object entry with no object maker, or of the clouds
// without a picture database.
class TPlaceholderObject final : public TSetupObject {
 public:
  using TSetupObject::TSetupObject;
};

widgets::TQo_GrBasic* MakePlaceholder(const TWindowEntry& Entry);
// The makers of window classes built above the shell, by entry number, put in
// place of their placeholders by the program's installer; nullptr takes one
// back.
void SetLaterMaker(int16_t Number, TWindowMaker Maker);
inline constexpr TWindowMaker kPlaceholderMaker = EntryOnly<MakePlaceholder>;

inline constexpr std::size_t kWindowEntryCount = 378;
extern const std::array<TWindowEntry, kWindowEntryCount> kWindowList;
// The skin window, made and registered before the list.
extern const TWindowEntry kSkinWindowEntry;
// The server-selection window is shown right after this entry.
inline constexpr int16_t kShowServerListAfter = 335;
inline constexpr int16_t kServerSelectionEntry = 206;
inline constexpr int16_t kNoticeBoxEntry = 133, kAskBoxEntry = 146, kTalkBoxEntry = 156;
inline constexpr int16_t kCutSceneBoxEntry = 157, kMaidBoxEntry = 158, kGameChoiceBoxEntry = 159;
inline constexpr int16_t kStoryChoiceBoxEntry = 357, kStoryBoxEntry = 358;
inline constexpr int16_t kSoundVolumeEntry = 155, kCloudManageEntry = 336, kGetUrlEntry = 371;

inline constexpr std::string_view kSkinListPath = "menu\\skins\\Skins.Flst";
inline constexpr std::string_view kSelectedSkinFolder = "menu\\Skins\\white\\";

// The references the set-up fills, held by the main form for the life of the
// process. Registered windows belong to their manager.
struct TGameWindows {
  std::unique_ptr<widgets::TQo_HInputDevice> InputDevice;
  std::unique_ptr<widgets::TQo_UIHandler> UIHandler;
  std::unique_ptr<widgets::TQo_HInputDevice> ChatInputDevice;
  std::unique_ptr<widgets::TQo_UIHandler> ChatUIHandler;
  widgets::TQo_GrBasic* SkinWindow = nullptr;
  // By entry number; empty for objects and for windows not made.
  std::array<widgets::TQo_GrBasic*, kWindowEntryCount + 1> Windows{};
  std::array<std::unique_ptr<TSetupObject>, kWindowEntryCount + 1> Objects{};
  // The number and word styles the set-up loads.
  std::unique_ptr<media::TDrawNumber> Numbers;
  // Icons of elements 0..8.
  std::array<int32_t, 9> ElementIcons{};

  widgets::TQo_GrBasic* NoticeBox() const { return Windows[kNoticeBoxEntry]; }
  // The question boxes every feature asks by name; entries 140 and 141 are
  // two spare boxes, made and registered but asked by nobody.
  widgets::TQo_TalkMsgFormPlus* UtensilAskBox2() const { return Box(135); }
  widgets::TQo_TalkMsgFormPlus* WorldMapAskBox() const { return Box(136); }
  widgets::TQo_TalkMsgFormPlus* CityFormAskBox() const { return Box(137); }
  widgets::TQo_TalkMsgFormPlus* MissionAskBox() const { return Box(138); }
  widgets::TQo_TalkMsgFormPlus* MissionAskBox2() const { return Box(139); }
  widgets::TQo_TalkMsgFormPlus* StructAskBox() const { return Box(142); }
  widgets::TQo_TalkMsgFormPlus* UtensilAskBox() const { return Box(143); }
  widgets::TQo_TalkMsgFormPlus* BuildAskBox() const { return Box(144); }
  widgets::TQo_TalkMsgFormPlus* CityAskBox() const { return Box(145); }
  widgets::TQo_TalkMsgFormPlus* AskBox() const { return Box(kAskBoxEntry); }
  widgets::TQo_TalkMsgFormPlus* UseAskBox() const { return Box(147); }
  widgets::TQo_TalkMsgFormPlus* ItemAskBox() const { return Box(148); }
  widgets::TQo_TalkMsgFormPlus* SystemAskBox() const { return Box(149); }
  widgets::TQo_TalkMsgFormPlus* FriendAskBox() const { return Box(150); }
  widgets::TQo_TalkMsgFormPlus* TalkBox() const { return Box(kTalkBoxEntry); }
  // The boxes of scripted scenes.
  widgets::TQo_TalkMsgFormPlus* CutSceneBox() const { return Box(kCutSceneBoxEntry); }
  widgets::TQo_TalkMsgFormPlus* MaidBox() const { return Box(kMaidBoxEntry); }
  widgets::TQo_TalkMsgFormPlus* GameChoiceBox() const { return Box(kGameChoiceBoxEntry); }
  widgets::TQo_TalkMsgFormPlus* StoryChoiceBox() const { return Box(kStoryChoiceBoxEntry); }
  widgets::TQo_TalkMsgFormPlus* StoryBox() const { return Box(kStoryBoxEntry); }
  // The box of an entry; nullptr when it is not one (or not made).
  widgets::TQo_TalkMsgFormPlus* Box(int16_t Entry) const {
    return dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(Windows[static_cast<size_t>(Entry)]);
  }
  widgets::TQo_GrBasic* SoundVolumeForm() const { return Windows[kSoundVolumeEntry]; }
  // The one cloud manager; null until the set-up made it.
  media::TQo_CloudManage* CloudManage() const;
  // The forum topics' caller; null until the set-up made it.
  TGetUrl* GetUrl() const;
};

struct TWindowSetup {
  platform::FileSystem& Files;
  media::TQo_CachePicDB& Pictures;
  uint8_t MemoryMode;  // 0 full, 1 half, 2 short
  TGameWindows& Windows;
  TContentState& Content;
  actors::TStartupSprites& Sprites;
  uint8_t& WindowsLoaded;
  // The loading screen's drawing (DrawLoadingProgress on the main form's buffer).
  std::function<void()> Progress;
};

struct TWindowSetupResult {
  bool Loaded = false;
  std::string Fault;  // the step and the fault, when not loaded
};

// Runs the set-up once. A fault stops it: it is logged and returned with
// WindowsLoaded still 0, so the caller ends the program instead of waiting.
TWindowSetupResult RunWindowSetup(TWindowSetup& Setup);

std::string ElementIconName(int32_t Element);

}  // namespace shell
