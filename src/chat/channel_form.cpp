/*
 * Keeps the five chat channel switches and decides from them whether a channel counts as on and
 * whether a received line is let through. Each switch exists twice: Current is what the rest of
 * the program reads, Pending is what the buttons flip. Show and Hide copy Current over Pending,
 * Confirm copies the other way and sends the result, and SetChannelBits overwrites both. The free
 * functions reach the window through one pointer that the constructor sets, and treat a missing
 * window as all switches on.
 */
#include "chat/channel_form.h"

#include <optional>

#include "actors/messages/player_cache.h"
#include "base/service.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/player/pose_options_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud.h"
#include "seams/tools.h"

namespace chat {
namespace {

TVX_channelForm* currentChannels = nullptr;

// The channel window's own switches, in its order.
constexpr int kOwnLight = 0, kOwnWhisper = 1, kOwnTeam = 2, kOwnOrganisation = 3, kOwnAlliance = 4, kOwnAllArea = 5;
// The earphone in the main set's hand slot hears all-area talk whatever the
// channel window's all-area switch says.
constexpr uint16_t kEarphone = 46006;
constexpr size_t kEarphoneSlot = 6;

bool OwnSwitchOn(int Index) { return base::Service<seams::Hud>().ChannelSwitchOn(Index); }

// The window's own switch, on while no window is made. OwnSwitchOn asks the options' channel
// window instead, whose indexes start at 0 and run in another order, so the two sets of constants
// must not be mixed.
bool KeptSwitchOn(int Index) {
  const TVX_channelForm* form = ChannelForm();
  return !form || form->SwitchOn(Index);
}

bool WearsEarphone() {
  const player::TPlayer* me = player::LocalPlayer();
  return me && me->MainEquip[kEarphoneSlot].ItemId == kEarphone;
}

// Team lines come only from a speaker known by name: the local player, or
// one the world's player table holds.
bool SpeakerNamed(int32_t SpeakerId) {
  // The local player passes by id alone, without a name lookup; everybody else needs a cached name
  // that is not empty.
  if (const player::TPlayer* me = player::LocalPlayer(); me && me->Id == SpeakerId) return true;
  const std::optional<std::string> name = actors::CachedName(static_cast<uint32_t>(SpeakerId));
  return name && !name->empty();
}

}  // namespace

TVX_channelForm* ChannelForm() { return currentChannels; }

// The input bars number their channels differently from the switches: channel 1 is all-area, which
// is switch 5, and channel 2 is light, which is switch 1. Hence the table and not a plain index.
bool ServerSwitchOn(uint8_t Channel) {
  const TVX_channelForm* form = currentChannels;
  if (!form) return true;
  switch (Channel) {
    case 1:
      return form->SwitchOn(TVX_channelForm::kAllArea);
    case 2:
      return form->SwitchOn(TVX_channelForm::kLight);
    case 3:
      return form->SwitchOn(TVX_channelForm::kWhisper);
    case 4:
      return form->SwitchOn(TVX_channelForm::kTeam);
    case 5:
      return form->SwitchOn(TVX_channelForm::kOrganisation);
    default:
      return true;
  }
}

bool ReceivesChannelLine(uint8_t Sub, int32_t SpeakerId) {
  using Kept = TVX_channelForm;
  switch (Sub) {
    case 1:
      // The earphone stands in for the options' switch only; the all-area switch of this window
      // and AllAreaLineShown can still keep the line out.
      return base::Service<seams::Tools>().AllAreaLineShown() && (OwnSwitchOn(kOwnAllArea) || WearsEarphone()) &&
             KeptSwitchOn(Kept::kAllArea);
    case 2:
      return KeptSwitchOn(Kept::kLight) && OwnSwitchOn(kOwnLight) &&
             !net::LightChannelQuiet(player::LocalPlayerScene());
    case 3:
      return KeptSwitchOn(Kept::kWhisper) && OwnSwitchOn(kOwnWhisper);
    case 5:
      return KeptSwitchOn(Kept::kTeam) && OwnSwitchOn(kOwnTeam) && SpeakerNamed(SpeakerId);
    case 6:
      return KeptSwitchOn(Kept::kOrganisation) && OwnSwitchOn(kOwnOrganisation);
    case 7:
      // Alliance lines have no switch of their own in this window and follow the organisation
      // switch here, but have their own in the options.
      return KeptSwitchOn(Kept::kOrganisation) && OwnSwitchOn(kOwnAlliance);
    default:
      return true;
  }
}

TVX_channelForm::TVX_channelForm() {
  Name = "TVX_channelForm";
  Visible = 0;
  PixelHitTest = 0;
  SetPicture("Form_channel_1", 150, 100, 186, 230, 0, 0, 0, 186, 230);
  for (int i = 1; i <= 5; ++i) {
    // Rows are 30 pixels apart: switch 1 lies at y 47, switch 5 at 167. The Tag carries the index
    // to FlipSwitch, and entry 0 of Switches stays null.
    widgets::TQo_FixedButton* b = widgets::PictureButton(this, "Btn_On_1", 99, 30 * i + 17, 67, 25);
    b->Tag = i;
    b->OnClickTag = [this](int32_t tag) { FlipSwitch(tag); };
    Switches[static_cast<size_t>(i)] = b;
  }
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 28, 201, 67, 25);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = widgets::PictureButton(this, "Btn_Close_2", 96, 201, 67, 25);
  CancelButton->SetHint("[ESC]");
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 164, 20, 17, 17);
  for (widgets::TQo_FixedButton* b : {CancelButton, CloseButton}) b->OnClick = [this] { Hide(); };
  SendBits = [](uint8_t bits) { net::SendSwitch(3, bits); };
  currentChannels = this;
}

TVX_channelForm::~TVX_channelForm() {
  // A window made later has replaced the pointer, and destroying the older one must not unregister
  // it.
  if (currentChannels == this) currentChannels = nullptr;
}

void TVX_channelForm::ShowSwitch(int Index) {
  widgets::TQo_FixedButton* b = Switches[static_cast<size_t>(Index)];
  b->SetPicture(Pending[static_cast<size_t>(Index)] ? "Btn_On_1" : "Btn_Off_1", b->X, b->Y, b->W, b->H, 0, 0, 0, b->W,
                b->H);
}

void TVX_channelForm::Show() {
  widgets::TQo_Form::Show();
  Pending = Current;
  for (int i = 1; i <= 5; ++i) ShowSwitch(i);
}

void TVX_channelForm::Hide() {
  widgets::TQo_Form::Hide();
  Pending = Current;
}

void TVX_channelForm::ToggleShown() { Visible ? Hide() : Show(); }

void TVX_channelForm::FlipSwitch(int32_t Index) {
  // ShowSwitch does not check its index, and entry 0 has no button, so stray tags are stopped
  // here.
  if (Index < 1 || Index > 5) return;
  uint8_t& s = Pending[static_cast<size_t>(Index)];
  s = s ? 0 : 1;
  ShowSwitch(Index);
}

void TVX_channelForm::Confirm() {
  uint8_t bits = 0;
  for (int i = 1; i <= 5; ++i) {
    Current[static_cast<size_t>(i)] = Pending[static_cast<size_t>(i)];
    // With only light (1) and team (3) on, bits 0 and 2 are set and the byte is 5.
    if (Current[static_cast<size_t>(i)]) bits = static_cast<uint8_t>(bits | (1u << (i - 1)));
  }
  ChannelText.assign(1, static_cast<char>(bits));
  if (SendBits) SendBits(bits);
  // Hide copies Current over Pending, so the switches must have been taken into Current by now or
  // the player's changes would be lost.
  Hide();
}

void TVX_channelForm::SetChannelBits(uint8_t Bits) {
  for (int i = 1; i <= 5; ++i) {
    const uint8_t on = (Bits >> (i - 1)) & 1u;
    // Pending is overwritten too, so flips not yet confirmed are dropped when the server's byte
    // arrives. A byte of 5 turns on switches 1 and 3 and turns off the rest.
    Current[static_cast<size_t>(i)] = Pending[static_cast<size_t>(i)] = on;
    ShowSwitch(i);
  }
}

}  // namespace chat
