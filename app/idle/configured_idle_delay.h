// configured_idle_delay.h: ConfiguredIdleDelay, the idle watcher's delay as the saver's configuration holds it.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>

namespace quillora {

// "IdleMinutes" of the saver's configuration, read now and again whenever the settings folder
// changes, so that a delay chosen in the configuration dialog reaches a watcher that runs.
class ConfiguredIdleDelay : public QObject {
  Q_OBJECT

 public:
  ConfiguredIdleDelay();

  int Minutes() const { return minutes_; }

 signals:
  // The configuration now holds another delay.
  void Changed(int minutes);

 private:
  void Reread();

  QFileSystemWatcher watcher_;
  int minutes_;
};

}  // namespace quillora
