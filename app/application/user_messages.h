// user_messages.h: the garden window's own messages, sent to it as events and handled at once.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace quillora {

class Scrawlet;

// The message numbers are also the event types (both lie in Qt's range of user events).
enum UserMessage : int {
  UM_MUTATE = 0x401,     // lParam: the parent scrawlet
  UM_CROSS = 0x402,      // lParam: the anchoring parent scrawlet, or null
  UM_BREEDSTEP = 0x403,  // lParam: nothing
};
static_assert(int{UM_MUTATE} >= int{QEvent::User} && int{UM_BREEDSTEP} <= int{QEvent::MaxUser});

class UserMessageEvent : public QEvent {
 public:
  UserMessageEvent(UserMessage message, Scrawlet* scrawlet)
      : QEvent(static_cast<QEvent::Type>(message)), lParam(scrawlet) {}
  static bool Is(const QEvent& event) {
    return event.type() == static_cast<QEvent::Type>(UM_MUTATE) ||
           event.type() == static_cast<QEvent::Type>(UM_CROSS) ||
           event.type() == static_cast<QEvent::Type>(UM_BREEDSTEP);
  }
  UserMessage Message() const { return static_cast<UserMessage>(type()); }

  Scrawlet* const lParam;
};

// Sends the message and returns once the receiver has handled it.
inline void SendUserMessage(QObject* receiver, UserMessage message, Scrawlet* lParam = nullptr) {
  if (receiver == nullptr) return;
  UserMessageEvent event(message, lParam);
  QCoreApplication::sendEvent(receiver, &event);
}

}  // namespace quillora
