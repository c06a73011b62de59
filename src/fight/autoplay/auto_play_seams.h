#pragma once
// Automatic play's seams and its received stop (23/79), installed at start-up.
namespace base {
class ServiceSet;
}
namespace net {
class TFConnect;
}
namespace widgets {
class TQo_GrBasic;
}

namespace fight {

widgets::TQo_GrBasic* MakeAutoPlayForm();
void RegisterAutoPlayWindowMessages(net::TFConnect& connect);
void InstallAutoPlaySeams(base::ServiceSet& seams, net::TFConnect& connect);

}  // namespace fight
