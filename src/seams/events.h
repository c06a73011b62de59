#pragma once
// The event manager, its cut-scenes and still pictures.
#include <cstdint>
#include <string>
#include <string_view>

#include <array>
#include <optional>
#include "base/service.h"
#include "base/types.h"
#include "net/messages/events/event_records.h"

namespace seams {

class Events {
 public:
  static constexpr std::string_view kOwner = "events";
  virtual ~Events() = default;
  // The notebook (KP_NoteBook) shown; the photo book opened (TPotoBookForm.Open).
  virtual void ShowNotebook() {}
  virtual void OpenPhotoBook() {}
  // An event script runs (the event manager's running flag).
  virtual bool ScriptRunning() { return false; }
  // The star-point display (KP_StarSystem) is active.
  virtual bool StarDisplayActive() { return false; }
  // The current event NPC: its map point and figure height; none while no
  // event NPC is current.
  struct EventNpcPlace {
    int32_t X = 0, Y = 0, Height = 0;
  };
  virtual std::optional<EventNpcPlace> CurrentEventNpc() { return std::nullopt; }
  // A treasure light at a map point: kind 0 a sparkle there, kind 1 the
  // item's icon flying from there to the player.
  virtual void ShowTreasureLight(int32_t /*x*/, int32_t /*y*/, uint8_t /*kind*/, uint16_t /*itemId*/) {}
  // An event NPC (slot 1..100) that a server pose took over leaves the
  // event manager's running events (TEventManage.RemoveEventNpc).
  virtual void RemoveEventNpc(int /*slot*/) {}
  // The state byte of the event object in a slot 1..300, and of the special
  // event object in a slot 1..30; an empty slot keeps nothing.
  virtual void SetEventObjectState(int /*slot*/, uint8_t /*state*/) {}
  virtual void SetSpecialEventObjectState(int /*slot*/, uint8_t /*state*/) {}
  // The house picture byte of a home kind (1..3 choose the background of scene
  // 10000) and the scene-10500 picture byte (1..3).
  virtual uint8_t HousePictureByte(uint8_t /*homeKind*/) { return 0; }
  virtual uint8_t Scene10500PictureByte() { return 0; }

  // ---- the cut-scene talk of the dialogue boxes
  virtual bool CutSceneTalk() { return false; }
  virtual void ClearCutSceneTalk() {}
  // The running cut-scene casts a party placeholder (role 99901..99904).
  virtual bool CutSceneCastsParty() { return false; }

  // ---- the picture-story manager (TAvgManage) as the story boxes use it
  virtual bool PictureStoryOpen() { return false; }
  // Its talk layers at (X, Y), with or without its player layer; also known
  // as DrawTalkLayers.
  virtual void DrawTalkFrame(int32_t /*x*/, int32_t /*y*/, bool /*withPlayer*/) {}
  // The face a person shows in the picture story; also known as SetTalkFace.
  virtual void SetExpression(uint32_t /*personId*/, uint8_t /*personKind*/, uint8_t /*face*/) {}
  // The alpha of its frame.
  virtual uint8_t FrameAlpha() { return 255; }
  // Where its talk layers sit, by which the cut-scene box's "more" mark moves.
  virtual TPoint TalkOffset() { return {0, 0}; }

  // ---- the event script as group 20 drives it
  // Stores the first `fields` fields of the step record, in body order.
  virtual void StoreStep(const net::ScriptStep& /*step*/, int /*fields*/) {}
  virtual void RunScriptStep() {}
  // The scene's map NPC count.
  virtual int NpcCount() { return 0; }
  // TEventManage.PlayerInEventArea: the player stands inside one of the
  // active event rectangles.
  virtual bool PlayerInEventArea() { return false; }
  virtual void SetAwaitingAnswer(bool /*on*/) {}
  virtual void SetStepDone(bool /*on*/) {}
  virtual void SetStepHold(bool /*on*/) {}
  virtual void SetAreaTriggerPause(bool /*on*/) {}
  virtual void SetPictureEvent(bool /*on*/) {}
  // The last NPC or event trigger (kind, NPC slot or object index) the
  // senders read.
  virtual uint8_t TriggerKind() { return 0; }
  virtual void SetTriggerKind(uint8_t /*kind*/) {}
  virtual uint16_t TriggerIndex() { return 0; }
  virtual uint16_t ObjectIndex() { return 0; }
  // Stamps the trigger NPC, when there is one, with the current time.
  virtual void StampTriggerNpc() {}
  // The two talk texts, the trigger index, the talk value and the three
  // 5-byte talk blocks.
  virtual void ClearTalkState() {}
  virtual int ChoiceCount() { return 0; }
  virtual void ClearTalkChoices() {}
  // The NPCs a talk held go back to their own movement.
  virtual void ReleaseHeldNpcs() {}
  // The scene's music, played again.
  virtual void PlaySceneMusic() {}
  // ---- what the weather reads of the cut-scene
  // The cut-scene ground's view origin plus the cut-scene's own view offset.
  virtual TPoint CutSceneViewOrigin() { return {}; }
  // Whether the current step is not beyond the last one, and the four colour
  // tracks (alpha, red, green, blue) at the current step.
  virtual bool CutSceneStepInRange() { return false; }
  virtual std::array<uint8_t, 4> CutSceneStepColour() { return {}; }
  // ---- the partner's affection scene on a sofa (TMovie.Create, TMovie.Play):
  // whether its file is in the data directory, and playing it (play state 1).
  virtual bool MovieExists(const std::string& /*path*/) { return false; }
  virtual void PlayMovie(const std::string& /*path*/) {}

  // The clicked event NPC is talked to.
  virtual void TalkToClickedNpc() {}
  // The map NPC (1..100) that shows the talk sign over its head; 0 none.
  virtual int32_t TalkSignSlot() { return 0; }
  // The information panel of another player (TVX_SHowHumInfoForm) is visible.
  virtual bool PlayerInfoPanelShown() { return false; }
  // ---- what the scene draw reads: the depth offset of event entry k (1..100)
  // and the star-sky view of the star system (KP_StarSystem) being shown.
  virtual int32_t EventDepthOffset(int /*entry*/) { return 0; }
  virtual bool StarSkyShown() { return false; }
  // ---- what a click on a cabin reads and sets: the second busy flag, and
  // the busy flag set while the cabin is entered
  virtual bool SecondBusy() { return false; }
  virtual void SetBusy() {}
  // The event manager's stage byte (2: the partner scene's event runs).
  virtual uint8_t StageByte() { return 0; }
  // ---- what the player's notices and texts read, and its fireworks
  // The beginner's book window (TfirstBookForm) is open.
  virtual bool FirstBookShown() { return false; }
  // TMovie.Create on the main surface as the program's current cut-scene
  // player, then TMovie.Play of the script file ("sty\15010.sty"); false
  // when no cut-scene started.
  virtual bool PlayCutScene(const std::string& /*file*/) { return false; }
  // ---- the windows an event-script step keeps open (the partner revival)
  // TEventManage.WaitingWindow: set while such a window is open.
  virtual void SetWaitingWindow(bool /*on*/) {}
  // TAvgManage.OpenScene: a picture-story scene opens in a mode.
  virtual void OpenPictureStory(uint16_t /*scene*/, uint8_t /*mode*/) {}
  // TAvgManage.Finish without a reason and unforced: the story scene ends.
  virtual void EndPictureStory() {}
};

using EventsSeams = base::ServiceList<Events>;

}  // namespace seams
