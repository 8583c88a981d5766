// configured_idle_delay.cpp: the delay read from the settings file, and read again on each change of its folder.
#include "app/idle/configured_idle_delay.h"

#include <QString>

#include "platform/settings_directory.h"
#include "settings/records/an_params.h"

namespace quillora {

ConfiguredIdleDelay::ConfiguredIdleDelay() : minutes_(ReadSaverIdleMinutes()) {
  // The settings file is replaced whole, by a rename: the folder's change is what shows it.
  const std::string directory = SettingsDirectory();
  if (!directory.empty()) watcher_.addPath(QString::fromStdString(directory));
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Reread(); });
}

void ConfiguredIdleDelay::Reread() {
  const int minutes = ReadSaverIdleMinutes();
  if (minutes == minutes_) return;
  minutes_ = minutes;
  emit Changed(minutes);
}

}  // namespace quillora
