// pane_commands.cpp: the file dialogs, reads, writes and the card behind a pane's "L" and "S".
#include "app/views/pane_commands.h"

#include <memory>
#include <string>

#include "app/views/autograph_dlg.h"
#include "app/views/pane_holder.h"
#include "engine/load_error.h"
#include "engine/scrawlet.h"
#include "platform/atomic_file.h"
#include "platform/failure_report.h"
#include "platform/file_dialogs.h"
#include "platform/scrawlet_file.h"
#include "app/views/pane_program_file.h"

namespace quillora {

void LoadProgramCommand(PaneHolder& holder, Scrawlet& target) {
  FileDialogRequest request{false, {}, "*.src"};
  request.alsoListed = kScrawletFileFilter;
  const auto chosen = ChooseFile(holder.DialogOwner(), request);
  if (!chosen) return;
  LoadProgramFile(holder, target, WithDefaultExtension(*chosen, ".src"));
}

void SaveProgramCommand(PaneHolder& holder, Scrawlet& source, float scale) {
  const auto chosen = ChooseFile(holder.DialogOwner(), {true, "Save Scrawlet As", "*.src"});
  if (!chosen) return;
  const std::string path = WithDefaultExtension(*chosen, ".src");
  if (!MayOverwrite(path)) return;
  AtomicFileWriter writer;
  if (!source.WriteFile(path, kLayoutFlat, writer)) {
    ReportFailure("Save Error", "Error saving scrawlet: " + path);
    return;
  }
  // The file just written gets a new autograph.
  AutographDlg card(holder.DialogOwner(), holder, std::make_unique<Scrawlet>(source), scale, path, true);
  RunAutographDlg(card);
}

}  // namespace quillora
