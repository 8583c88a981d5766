// mutter_idle_service.cpp: idle watches asked of GNOME's compositor over D-Bus.
#include "app/idle/mutter_idle_service.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace quillora {

MutterIdleService::MutterIdleService(QDBusConnection bus) : bus_(std::move(bus)) {}

MutterIdleService::~MutterIdleService() { StopWatching(); }

bool MutterIdleService::Available() {
  if (!bus_.isConnected()) {
    problem_ = "there is no session bus";
    return false;
  }
  QDBusConnectionInterface* names = bus_.interface();
  if (names == nullptr || !names->isServiceRegistered(QString::fromLatin1(kService)).value()) {
    problem_ = std::string("no program on the session bus offers ") + kService + " (it is GNOME's)";
    return false;
  }
  if (!subscribed_) {
    subscribed_ =
        bus_.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                     QStringLiteral("WatchFired"), this, SLOT(OnWatchFired(uint)));
    if (!subscribed_) {
      problem_ = "the idle monitor's WatchFired signal cannot be received";
      return false;
    }
  }
  problem_.clear();
  return true;
}

bool MutterIdleService::Watch(std::chrono::milliseconds timeout) {
  if (!Available()) return false;
  StopWatching();
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                     QString::fromLatin1(kInterface), QStringLiteral("AddIdleWatch"));
  call << static_cast<qulonglong>(timeout.count());
  const QDBusReply<uint> reply = bus_.call(call);
  if (!reply.isValid()) {
    problem_ = "the idle monitor refused the watch: " + reply.error().message().toStdString();
    return false;
  }
  watch_ = reply.value();
  return true;
}

void MutterIdleService::StopWatching() {
  if (watch_ == 0) return;
  QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                     QString::fromLatin1(kInterface), QStringLiteral("RemoveWatch"));
  call << watch_;
  bus_.call(call, QDBus::NoBlock);
  watch_ = 0;
}

void MutterIdleService::OnWatchFired(uint id) {
  if (id == 0 || id != watch_) return;  // another program's watch
  StopWatching();
  emit Idle();
}

}  // namespace quillora
