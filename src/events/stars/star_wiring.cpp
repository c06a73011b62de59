// The star system, the notebook, the role introduction and the books as the
// event manager answers for them.
#include <memory>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/user_settings.h"
#include "events/books/guide_book.h"
#include "events/books/notebook.h"
#include "events/event_manage.h"
#include "events/stars/role_intro.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/events_stories.h"
#include "seams/shell.h"

namespace events {
namespace {
// Connects the star system to the event manager: it builds the callbacks through which the stars
// reach pictures, people and flags, and routes two partner messages to the manager's Stars. The
// callbacks hold a reference to the manager and look everything up again at each call, so the
// manager must outlive the context. The remaining functions answer for the notebook, the
// introduction and the first book, and take a missing window as nothing to show or not visible.
constexpr uint8_t kShortMemory = 2;
}  // namespace

TStarContext MakeStarContext(TEventManage& events) {
  TStarContext context;
  context.Pictures = [&events] { return events.Context().Pictures ? events.Context().Pictures() : nullptr; };
  context.Player = [&events] { return events.PlayerHuman(); };
  context.MapNpc = [&events](int slot) -> actors::THuman* {
    actors::THumManage* people = events.Context().People ? events.Context().People() : nullptr;
    return people ? people->EventNpc(slot) : nullptr;
  };
  context.PlayerInFight = [&events] {
    const actors::THuman* me = events.PlayerHuman();
    return me && me->FightState != 0;
  };
  // The explicit return type keeps this a reference to the manager's own byte; a plain lambda
  // would deduce uint8_t and hand out a copy.
  context.StarSystemOpen = [&events]() -> uint8_t& { return events.StarSystemOpen; };
  // The order of the tests matters: DeveloperMode takes the file system by reference, so it is
  // reached only after files has proved non-null.
  context.ShowAllStars = [&events] {
    const player::TPlayer* me = player::LocalPlayer();
    const platform::FileSystem* files = events.Context().Files ? events.Context().Files() : nullptr;
    return me && me->ShowAllStars != 0 && files && base::DeveloperMode(*files, static_cast<uint32_t>(me->Id));
  };
  return context;
}

// Does nothing without an event manager or while the main form's MemoryMode is 2; otherwise
// ChooseStar decides.
void CloseWithStarChoice(uint8_t star) {
  TEventManage* events = EventManage();
  if (!events || base::Service<seams::MainForm>().MemoryMode() == kShortMemory) return;
  events->Stars.ChooseStar(star);
}

void TEventManage::ShowNotebook() {
  if (KP_NoteBook* book = NoteBook()) book->Show();
}

bool TEventManage::PlayerInfoPanelShown() {
  const TVX_SHowHumInfoForm* intro = HumInfoForm();
  return intro && intro->Visible;
}

bool TEventManage::FirstBookShown() {
  const TfirstBookForm* book = FirstBookForm();
  return book && book->Visible;
}

namespace {

class TStorySeams final : public seams::EventsStories {
 public:
  void OpenGuideBook(uint8_t itemSlot) override { events::OpenGuideBook(itemSlot); }
};

}  // namespace

void InstallStorySeams(base::ServiceSet& seams) { seams.Own<seams::EventsStories>(std::make_unique<TStorySeams>()); }

void RegisterStarMessages(net::TFConnect& connect, TEventManage& events) {
  connect.RegisterReceiver(net::MsgPartner, 19,
                           [&events](const net::BodyReader& body) { events.Stars.RevStarList(body); });
  connect.RegisterReceiver(net::MsgPartner, 20,
                           [&events](const net::BodyReader& body) { events.Stars.RevShowStar(body); });
}

}  // namespace events
