// first_start.cpp: recognising the garden's first start and copying its delivered screen.
#include "app/garden/first_start.h"

#include "platform/atomic_file.h"
#include "platform/delivered_screens.h"
#include "platform/file_dialogs.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"
#include "settings/records/an_params.h"

namespace quillora {

bool IsFirstGardenStart(const std::string& autoScreenPath) {
  if (autoScreenPath.empty() || !FileNotFound(autoScreenPath)) return false;
  // Every garden writes "Delay" of its section when it closes.
  return GetPrivateProfileString(kAnParamsSection, "Delay", "", 8, kSettingsFile).empty();
}

bool CopyFirstStartScreen(const std::string& autoScreenPath) {
  const auto screen = DeliveredScreen(std::string(kFirstStartScreen));
  return screen && WriteFileAtomically(autoScreenPath, *screen);
}

}  // namespace quillora
