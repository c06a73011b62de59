#pragma once
// What the server tells of the people at utensils and at work in the world:
// standing up, leaving a training utensil, fishing, gathering and digging, and
// the refusal of the cabin item.
namespace net {
class TFConnect;
}

namespace housing {

void RegisterActorUtensilMessages(net::TFConnect& connect);

}  // namespace housing
