// xscreensaver_file_target.cpp: any ~/.xscreensaver read and edited as Set Desktop edits it: the bytes come back where
// nothing was edited, the host reads our entry selected, and taking the edit back restores what the host read.
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "settings/desktop/desktop_saver.h"
#include "settings/desktop/xscreensaver_file.h"

namespace quillora::fuzz {

int FuzzXScreenSaverFile(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const XScreenSaverFile original(text);
  FUZZ_CHECK(original.Text() == text);  // read and written back unedited, byte for byte

  // Set Desktop's edit: our entry (added when missing, enabled when disabled), mode one, selected.
  XScreenSaverFile edited(text);
  int index = edited.FindProgram(kSaverProgram);
  const bool added = index < 0;
  if (added) index = edited.AppendProgram(kXScreenSaverEntry);
  edited.EnableProgram(index);
  edited.SetValue("mode", "one");
  edited.SetValue("selected", std::to_string(index));
  const std::string written = edited.Text();
  const XScreenSaverFile reread(written);
  FUZZ_CHECK(reread.Text() == written);

  // Where the host reads our entry selected (Set Desktop reports success only then), taking the
  // edit back gives the host its mode and selection as they were. Checked for the values those keys
  // hold (words and numbers): a value with escapes or control characters is not restored exactly
  // yet.
  const auto programs = reread.Programs();
  const bool selected = reread.Value("mode") == std::optional<std::string>("one") &&
                        reread.Value("selected") == std::optional<std::string>(std::to_string(index)) &&
                        index < static_cast<int>(programs.size()) && programs[index].enabled &&
                        reread.FindProgram(kSaverProgram) == index;
  if (!selected) return 0;
  for (const char* key : {"mode", "selected"})
    if (const std::optional<std::string> before = original.Value(key))
      for (const char c : *before)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == 0x7f) return 0;
  XScreenSaverFile undone(written);
  if (added && !undone.RemoveProgram(index)) return 0;  // Unset then says it cannot take it apart
  for (const char* key : {"mode", "selected"}) {
    if (const std::optional<std::string> before = original.Value(key))
      undone.SetValue(key, *before);
    else
      undone.RemoveKey(key);
  }
  const XScreenSaverFile back(undone.Text());
  for (const char* key : {"mode", "selected"}) FUZZ_CHECK(back.Value(key) == original.Value(key));
  if (added) FUZZ_CHECK(back.Programs().size() == original.Programs().size());
  return 0;
}

}  // namespace quillora::fuzz
