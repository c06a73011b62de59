/*
 * Ties the received answers of the black list, the bulletin windows and the two notice boards to
 * the windows that show them. RegisterBoardMessages runs four registrars, and every handler looks
 * its window up when a message arrives, not at registration, so a message that finds no window is
 * dropped. Most bodies are passed on whole; the announcement text, the page numbers and the choice
 * of posting window are read here. The list and text readers of the black list and the notice
 * boards run inside Guarded, which turns a fault into a log line.
 */
#include "chat/board_messages.h"

#include <exception>
#include <string>

#include "chat/black_name_list.h"
#include "chat/leave_word.h"
#include "chat/notice_board.h"
#include "chat/org_notice_board.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/bulletin_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"

namespace chat {
namespace {

using net::BodyReader;

// A fault while a board reads its answer is written with the handler's
// marker; the window is left as the fault found it.
template <class F>
void Guarded(const char* procedure, F&& work) {
  // Faults derived from std::exception end here; anything else thrown goes on to the caller. The
  // callable runs at once and is not kept, so the lambdas handed in may capture the body and the
  // window by reference.
  try {
    work();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string(e.what()) + " In <procedure " + procedure + ">");
  }
}

// The notice count (32-bit) and the page (byte) of 82/3, 4, 13, 14.
struct TPageInfo {
  int32_t Count = 0;
  int32_t Page = 0;
};
// Count takes the four bytes at offsets 2 to 5, which puts Page at offset 6. Page is widened from
// an unsigned byte, so it is never negative, while Count keeps its sign.
TPageInfo PageInfoOf(const BodyReader& body) { return {body.I32(2), body.U8(6)}; }

void RegisterBlackList(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgFriend, 13, [](const BodyReader& body) {
    if (TZK_BlackNameListForm* form = BlackNameListForm())
      Guarded("TZK_BlackNameListForm.RevBlackList", [&] { form->RevBlackList(body); });
  });
  connect.RegisterReceiver(net::MsgFriend, 14, [](const BodyReader& body) {
    if (TZK_BlackNameListForm* form = BlackNameListForm()) form->RevRefusedNotice(body);
  });
}

// Numbers 1 and 3 only open a window and leave their bodies unread; the others hand the body, or
// the text decoded from it, to the window.
void RegisterBulletin(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgBulletin, 1, [](const BodyReader&) {
    if (TVH_AnnounceForm* form = AnnounceForm()) form->Show();
  });
  connect.RegisterReceiver(net::MsgBulletin, 2, [](const BodyReader& body) {
    if (TVH_AnnounceForm* form = AnnounceForm()) {
      // The announcement's text has the layout of a posted message.
      form->Text = net::LeaveWordPost::Decode(body).Text;
      // ShowText takes no argument, so the new text has to be in the window before the call.
      form->ShowText();
    }
  });
  connect.RegisterReceiver(net::MsgBulletin, 3, [](const BodyReader&) {
    if (TVH_LeaveWordForm* form = LeaveWordForm()) form->Show();
  });
  connect.RegisterReceiver(net::MsgBulletin, 4, [](const BodyReader& body) {
    if (TVH_LeaveWordForm* form = LeaveWordForm()) form->RevAllLeaveWord(body);
  });
  connect.RegisterReceiver(net::MsgBulletin, 5, [](const BodyReader& body) {
    if (TVH_LeaveWordForm* form = LeaveWordForm()) form->RevLeaveWord(body);
  });
  connect.RegisterReceiver(net::MsgBulletin, 6, [](const BodyReader& body) {
    if (TVH_LeaveWordForm* form = LeaveWordForm()) form->RevClearLeaveWord(body);
  });
  connect.RegisterReceiver(net::MsgBulletin, 7, [](const BodyReader& body) {
    if (TVH_LeaveWordForm* form = LeaveWordForm()) form->RevDone(body);
  });
}

void RegisterPublicBoard(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgNoticeBoard, 1, [](const BodyReader& body) {
    if (TNoticeBoardForm* board = NoticeBoardForm())
      Guarded("TNoticeBoardForm.RevNoticeList", [&] { board->RevNoticeList(body); });
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 2, [](const BodyReader& body) {
    if (TNoticeBoardForm* board = NoticeBoardForm())
      Guarded("TNoticeBoardForm.RevNoticeText", [&] { board->RevNoticeText(body); });
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 3, [](const BodyReader& body) {
    if (TNoticeBoardForm* board = NoticeBoardForm()) {
      const TPageInfo info = PageInfoOf(body);
      // The numbers go in first, so PageRefused runs on a window that already has the count and
      // page sent with the refusal.
      board->RevPageInfo(info.Count, info.Page);
      board->PageRefused();
    }
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 4, [](const BodyReader& body) {
    if (TNoticeBoardForm* board = NoticeBoardForm()) {
      const TPageInfo info = PageInfoOf(body);
      board->RevPageInfo(info.Count, info.Page);
    }
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 8, [](const BodyReader& body) {
    // A 1 at offset 2 picks the public posting window, any other value the organisation's. The
    // else belongs to this test and not to the window lookup, so a 1 without a public window opens
    // nothing.
    if (body.U8(2) == 1) {
      if (TSendNoticeForm* form = SendNoticeForm()) form->Show();
    } else if (TOrgSendNoticeForm* form = OrgSendNoticeForm()) {
      form->Show();
    }
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 9, [](const BodyReader&) {
    if (TNoticeBoardForm* board = NoticeBoardForm()) {
      // Kind is set before Show, so the window opens with the new value in place.
      board->Kind = 1;
      board->Show();
    }
  });
}

void RegisterOrgBoard(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgNoticeBoard, 11, [](const BodyReader& body) {
    if (TOrgNoticeForm* board = OrgNoticeForm())
      Guarded("TOrgNoticeForm.RevNoticeList", [&] {
        // Both calls share one guard: when reading the list throws, MapAuthors is skipped and does
        // not run over a half-read list.
        board->RevNoticeList(body);
        board->MapAuthors();
      });
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 12, [](const BodyReader& body) {
    if (TOrgNoticeForm* board = OrgNoticeForm())
      Guarded("TOrgNoticeForm.RevNoticeText", [&] { board->RevNoticeText(body); });
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 13, [](const BodyReader& body) {
    if (TOrgNoticeForm* board = OrgNoticeForm()) {
      const TPageInfo info = PageInfoOf(body);
      board->RevPageRefused(info.Count, info.Page);
    }
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 14, [](const BodyReader& body) {
    if (TOrgNoticeForm* board = OrgNoticeForm()) {
      const TPageInfo info = PageInfoOf(body);
      board->RevPageInfo(info.Count, info.Page);
    }
  });
  connect.RegisterReceiver(net::MsgNoticeBoard, 15, [](const BodyReader& body) {
    if (TOrgNoticeForm* board = OrgNoticeForm()) board->RevNoticeDeleted(body);
  });
}

}  // namespace

// The registrars claim different group and number pairs, so their order is free. Both boards share
// one group: the public board takes numbers 1 to 4, 8 and 9, the organisation's 11 to 15.
void RegisterBoardMessages(net::TFConnect& connect) {
  RegisterBlackList(connect);
  RegisterBulletin(connect);
  RegisterPublicBoard(connect);
  RegisterOrgBoard(connect);
}

void ResetBlackList() {
  if (TZK_BlackNameListForm* form = BlackNameListForm()) form->ClearAll();
}

}  // namespace chat
