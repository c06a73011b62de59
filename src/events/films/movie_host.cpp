// The film in the program: its host over the event manager's neighbours, the
// event manager's film members and the frame's film steps.
#include <algorithm>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprites/sprite_set.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "events/event_manage.h"
#include "events/films/movie_entry.h"
#include "events/films/photo_book.h"
#include "events/scene/scene_music.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/effect_names.h"
#include "media/effects/effect_objects.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/sound/wave_stream.h"
#include "net/control_fields.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/events_films.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace events {
namespace {

constexpr uint8_t kStaffKindFirst = 105, kStaffKindLast = 107;

net::ControlFields* Control() { return base::Service<seams::MainForm>().Control(); }

// Built at the first call and empty until SetFilmNeighbours fills it; until then SoundName answers
// with an empty string. FilmGameMap works the same way, and GameMap then gives null.
std::function<std::string(int32_t)>& FilmSoundNames() {
  static std::function<std::string(int32_t)> names;
  return names;
}
std::function<world::TMap*()>& FilmGameMap() {
  static std::function<world::TMap*()> map;
  return map;
}

// "sty\<plain name>" (or with a leading backslash): a script name that stays
// in its folder.
bool FilmPathInside(const std::string& path) {
  std::string rest = path;
  if (!rest.empty() && rest[0] == '\\') rest.erase(0, 1);
  // Five characters are the prefix and at least one of a name, so the bare folder fails. The
  // prefix must be wholly lower or wholly upper case: "Sty\a" is refused.
  if (rest.size() < 5 || (rest.compare(0, 4, "sty\\") != 0 && rest.compare(0, 4, "STY\\") != 0)) return false;
  return media::IsPlainFileName(rest.substr(4));
}

class TEventMovieHost final : public TMovieHost {
 public:
  // The context's members are callables that may be empty, so the overrides below test one before
  // they call it, and call it anew each time instead of keeping its result.
  TEventMovieHost(TEventManage& manage, TEventContext context) : manage_(manage), context_(std::move(context)) {}

  std::optional<std::vector<uint8_t>> ReadScript(const std::string& path) override {
    const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
    if (!files || !FilmPathInside(path)) return std::nullopt;
    return files->ReadAll(path);
  }
  media::TQo_CachePicDB* Pictures() override { return context_.Pictures ? context_.Pictures() : nullptr; }
  world::TMap* GameMap() override { return FilmGameMap() ? FilmGameMap()() : nullptr; }
  const gamedb::TGameTables* Tables() override { return context_.Tables ? context_.Tables() : nullptr; }
  actors::THuman* Player() override { return context_.Player ? context_.Player() : nullptr; }
  bool InTeam() override {
    const actors::THuman* me = Player();
    return me && me->TeamState != 0;
  }
  actors::THuman* PartyPerson(int position) override {
    actors::THuman* me = Player();
    if (!me || position < 1 || position > 4) return nullptr;
    // Outside a team the seats are not read: position 1 is the player himself and 2..4 are nobody.
    if (me->TeamState == 0) return position == 1 ? me : nullptr;
    // Seats are indexed by the position itself, which the range test above keeps in 1..4. Id 0 is
    // an empty seat; the player's own id answers with the player at once, and other ids are looked
    // up among the people, where slot 0 means not found.
    const int32_t id = me->TeamSeatIds[static_cast<size_t>(position)];
    if (id == 0) return nullptr;
    if (id == me->Id) return me;
    actors::THumManage* people = context_.People ? context_.People() : nullptr;
    const int32_t slot = people ? people->FindPlayerSlot(id) : 0;
    return slot != 0 ? people->Player(slot) : nullptr;
  }
  int32_t PartnerNpc(int number) override {
    player::TPlayer* me = player::LocalPlayer();
    if (!me) return 0;
    if (number == 0) {
      const actors::THuman* partner = me->MainPartnerFollower();
      return partner ? partner->Id : 0;
    }
    return static_cast<int32_t>(me->PartnerId(me->FindPartnerByNo(static_cast<uint8_t>(number))));
  }
  int32_t Random(int32_t n) override { return platform::Random(n); }
  std::string SoundName(int32_t entry) override { return FilmSoundNames() ? FilmSoundNames()(entry) : std::string(); }
  void PlaySound(const std::string& file) override {
    if (Plain(file)) media::PlaySoundEffect(file);
  }
  int32_t PlayLoopedSound(const std::string& file, int32_t previous) override {
    return Plain(file) ? media::PlayLoopedEffect(file, 0, previous) : 0;
  }
  void StopLoopedSound(int32_t channel) override {
    if (!media::SoundSystem) return;
    // A channel without a stream is passed over. The looped mark comes off too, so the stream is
    // not left marked as a loop after the stop.
    if (media::Tyk_AudioFileStream* stream = media::SoundSystem->Stream(channel)) {
      stream->Stop();
      stream->SetLooped(false);
    }
  }
  void PlayMusic(const std::string& file) override {
    if (Plain(file)) media::PlayMusic(file, false);
  }
  std::string MusicPlaying() override { return media::CurrentMusicName; }
  uint32_t MusicPosition() override { return media::MusicPosition(); }
  void ResumeMusic(const std::string& file, uint32_t position) override {
    media::PlayMusic(file, false);
    // Set after the start, because this call names no file and works on the music now playing.
    media::SetMusicPosition(position);
  }
  bool SoundOn() override { return media::SoundAvailable != 0; }
  std::string SceneMusic() override {
    const player::TPlayer* me = player::LocalPlayer();
    const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
    const uint16_t row = me && scenes ? scenes->IndexOf(me->SceneNo) : 0;
    if (row == 0) return {};
    return SafeMusicName(scenes->Rows().Text(row, gamedb::SceneOffset::ShortText));
  }
  uint8_t ClientState() override {
    const net::ControlFields* control = Control();
    return control ? control->SceneState : 0;
  }
  void SetClientState(uint8_t state) override {
    if (net::ControlFields* control = Control()) control->SceneState = state;
  }
  bool ShortMemory() override { return base::Service<seams::MainForm>().MemoryMode() == 2; }
  bool StaffPlayer() override {
    const actors::THuman* me = Player();
    const uint8_t kind = me ? gamedb::StaffKindOf(me->Id) : 0;
    return kind >= kStaffKindFirst && kind <= kStaffKindLast;
  }
  // The NPC dialogue box, the picture story's talk box and the two story
  // boxes hold a film's talk line while any of them is up.
  bool DialogueShown() override {
    // ShowTalk raises this flag and the callback it gives to SayAs lowers it, so the line holds
    // the film even while no box reports itself visible.
    if (manage_.FilmTalkShown) return true;
    using D = widgets::TTalkBoxService::Dialogue;
    for (const D box : {D::Talk, D::Cg, D::StoryChoice, D::Story}) {
      const widgets::TQo_TalkMsgFormPlus* shown = widgets::TalkBoxes().Box(box);
      if (shown && shown->Visible) return true;
    }
    return false;
  }
  bool ShowTalk(int32_t speakerNpcId, int32_t talkId) override {
    const gamedb::TGameTables* tables = Tables();
    const seams::TTalkPerson speaker = FilmTalkSpeaker(*this, speakerNpcId);
    // Nothing has been shown or flagged yet, so a line without a speaker does not leave the film
    // held.
    if (speaker.Id == 0) return false;
    std::string text;
    // The table is keyed by 16 bits: without the upper bound an id of 65537 would wrap to 1 and
    // show another line. An id without a row still opens the box, with empty text.
    if (tables && talkId > 0 && talkId <= 0xFFFF) {
      const uint16_t row = tables->Talk.IndexOf(static_cast<uint16_t>(talkId));
      if (row != 0) text = tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text);
    }
    // Raised before SayAs, so that a callback run within that call still has the last word and
    // leaves it false.
    manage_.FilmTalkShown = true;
    // The callback captures the manager and not this host, so it does not depend on the host, but
    // the manager must outlive it.
    TEventManage* manage = &manage_;
    // Modal: a click anywhere moves the film on.
    widgets::TalkBoxes().SayAs(
        widgets::TTalkBoxService::Dialogue::Cg, speaker, text, [manage] { manage->FilmTalkShown = false; }, true, 1, 0);
    // The line's voice plays on the NPC dialogue box, as a script's talk does.
    widgets::TalkBoxes().PlayTalkVoice(widgets::TTalkBoxService::Dialogue::Talk, talkId);
    return true;
  }
  bool PhotoBookOpen() override {
    const player::TPlayer* me = player::LocalPlayer();
    return me && me->PhotoBookOpen;
  }
  bool FestivalMusic() override {
    const player::TPlayer* me = player::LocalPlayer();
    return me && me->FestivalFlag != 0 && me->IsMusicScene(me->SceneNo);
  }
  void LogFault(const std::string& line) override { platform::LogWarning(line); }
  media::TWV_EffectManage* Weather() override { return media::EffectObjects().Weather; }
  void Zoom(uint8_t track) override { base::Service<seams::MainForm>().FilmZoom(track); }
  uint8_t SceneClass() override {
    const player::TPlayer* me = player::LocalPlayer();
    const gamedb::TFSceneData* scenes = context_.Scenes ? context_.Scenes() : nullptr;
    return me && scenes ? scenes->FlagByte23Of(me->SceneNo) : 0;
  }
  std::unique_ptr<actors::Trole_show> OpenSpriteSet(const std::string& name) override {
    const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
    if (!files || !media::IsPlainFileName(name)) return nullptr;
    auto set = std::make_unique<actors::Trole_show>(*files, name, 0);
    if (set->IsEmpty()) return nullptr;
    set->CutSceneSet = 1;
    return set;
  }
  actors::THuman* PartnerPerson(int number) override {
    player::TPlayer* me = player::LocalPlayer();
    if (!me) return nullptr;
    if (number == 0) return me->MainPartnerFollower();
    return me->PartnerFollower(me->FindPartnerByNo(static_cast<uint8_t>(number)));
  }

 private:
  // Sound and music names from scripts and tables stay in the sound folder.
  static bool Plain(const std::string& file) {
    // Names carry a folder, as in "folder\name"; the part after the first backslash is tested, and
    // a name without a backslash is refused and plays nothing.
    const size_t slash = file.find('\\');
    return slash != std::string::npos && media::IsPlainFileName(file.substr(slash + 1));
  }
  TEventManage& manage_;
  TEventContext context_;
};

}  // namespace

// Accepts a film and hands it to TMovie::Play, which starts it or queues it while one plays. True
// says only that the path was accepted, not that the script was found or loaded.
bool TEventManage::PlayFilm(const std::string& path) {
  if (!FilmPathInside(path)) {
    platform::LogWarning("film: \"" + path + "\" is no script of the film folder");
    return false;
  }
  // The host comes first because TMovie keeps references to it and to MovieGlobals, so both must
  // outlive the film. The host is made once and serves later films too.
  if (!MovieHost) MovieHost = std::make_unique<TEventMovieHost>(*this, context_);
  if (!Movie) Movie = std::make_unique<TMovie>(*MovieHost, MovieGlobals);
  Movie->Play(path);
  return true;
}

// Only the film goes; the host and MovieGlobals stay in the manager for the next one.
void TEventManage::FreeFilm() { Movie.reset(); }

TPoint TEventManage::CutSceneViewOrigin() {
  if (!Movie) return {};
  return {Movie->MovieGround.View.X + Movie->ShakeX, Movie->MovieGround.View.Y + Movie->ShakeY};
}

bool TEventManage::CutSceneStepInRange() { return Movie && Movie->CurrentStep <= Movie->LastStep; }

std::array<uint8_t, 4> TEventManage::CutSceneStepColour() {
  // CurrentStep can pass the end of the steps, so it is tested against the table's size; outside
  // it, as without a film, four zeros come back.
  if (!Movie || Movie->CurrentStep < 0 || static_cast<size_t>(Movie->CurrentStep) >= Movie->StepEffects.Steps.size())
    return {};
  const TStepEffect& e = Movie->StepEffects.Steps[static_cast<size_t>(Movie->CurrentStep)];
  return {e.TintAlpha, e.TintRed, e.TintGreen, e.TintBlue};
}

bool TEventManage::MovieExists(const std::string& path) {
  const platform::FileSystem* files = context_.Files ? context_.Files() : nullptr;
  return files && FilmPathInside(path) && files->Exists(path);
}

void TEventManage::PlayMovie(const std::string& path) {
  if (net::ControlFields* control = Control()) control->SceneState = 1;
  PlayFilm(path);
}

// ---- the frame's film steps

void SetFilmNeighbours(std::function<std::string(int32_t)> soundNames, std::function<world::TMap*()> gameMap) {
  FilmSoundNames() = std::move(soundNames);
  FilmGameMap() = std::move(gameMap);
}

void UpdateFilm() {
  if (TEventManage* m = EventManage(); m && m->Movie) m->Movie->Update();
}

void DrawFilm() {
  if (TEventManage* m = EventManage(); m && m->Movie) m->Movie->Draw();
}

void LayoutFilm() {
  if (TEventManage* m = EventManage(); m && m->Movie) m->Movie->Layout();
}

void ResumeFilmMusic() {
  TEventManage* m = EventManage();
  // An empty name means no music was kept to go back to, and then the wait is skipped too. With a
  // name the wait runs even when the sound is off.
  if (!m || !m->Movie || m->Movie->ResumeMusic.empty() || !m->MovieHost) return;
  m->MovieHost->Pause(100);
  if (m->MovieHost->SoundOn()) m->MovieHost->ResumeMusic(m->Movie->ResumeMusic, m->Movie->ResumePosition);
}

void FreeFilm() {
  if (TEventManage* m = EventManage()) m->FreeFilm();
}

bool PlayQueuedFilm() {
  TEventManage* m = EventManage();
  if (!m || m->MovieGlobals.Queue.empty()) return false;
  // A copy, since a reference to the front would dangle after the erase. The entry is gone even if
  // PlayFilm then refuses its path, so a bad path cannot block the queue.
  const std::string next = m->MovieGlobals.Queue.front();
  m->MovieGlobals.Queue.erase(m->MovieGlobals.Queue.begin());
  if (net::ControlFields* control = Control()) control->SceneState = 1;
  // The earlier film is dropped first so that PlayFilm builds a fresh TMovie; Play on one that
  // still counts as playing would put the path back in the queue.
  m->FreeFilm();
  return m->PlayFilm(next);
}

bool FilmBackdrop() {
  const TEventManage* m = EventManage();
  // KeptIndex -1 means that no picture is kept. Busy ties the backdrop to a running event;
  // FilmGroundCoversScreen asks the same without it.
  return m && m->MovieGlobals.KeepGround && m->Busy() != 0 && m->MovieGlobals.KeptIndex != -1;
}

bool FilmGroundCoversScreen() {
  const TEventManage* m = EventManage();
  return m && m->MovieGlobals.KeepGround && m->MovieGlobals.KeptIndex != -1;
}

bool DrawFilmBackdrop() {
  TEventManage* m = EventManage();
  if (!m) return false;
  TMovieGlobals& g = m->MovieGlobals;
  media::TQo_CachePicDB* pictures = m->MovieHost ? m->MovieHost->Pictures() : nullptr;
  if (FilmBackdrop() && pictures) {
    // The grid is placed at the negated view position: a kept view of 200, 150 draws the picture
    // from -200, -150, so that its point 200, 150 falls in the screen's corner.
    pictures->DrawJpgGrid(g.KeptIndex, -g.KeptViewX, -g.KeptViewY, 0);
    return true;
  }
  // Drawing also ends the backdrop: a call without a running event, or without pictures, forgets
  // the kept ground, and a later event does not bring it back unless it is kept anew.
  g.KeepGround = false;
  g.KeptIndex = -1;
  return false;
}

}  // namespace events

// ---- the photo book

namespace events {
namespace {

class TFilmSeams final : public seams::EventsFilms {
 public:
  void UsePhotoBook() override { events::UsePhotoBook(); }
};

}  // namespace

void TEventManage::OpenPhotoBook() {
  if (TPotoBookForm* book = PhotoBookForm()) book->Open();
}

void InstallFilmSeams(base::ServiceSet& seams) { seams.Own<seams::EventsFilms>(std::make_unique<TFilmSeams>()); }

}  // namespace events
