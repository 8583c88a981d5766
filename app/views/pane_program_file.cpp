// pane_program_file.cpp: the read into a copy, the report of a failure, the holder's replacement.
#include "app/views/pane_program_file.h"

#include <filesystem>

#include "app/views/pane_holder.h"
#include "engine/load_error.h"
#include "engine/scrawlet.h"
#include "platform/failure_report.h"
#include "platform/scrawlet_file.h"

namespace quillora {

bool LoadProgramFile(PaneHolder& holder, Scrawlet& target, const std::string& path) {
  Scrawlet loaded(target);
  if (const LoadResult result = LoadScrawletFile(loaded, path); !result.Ok()) {
    ReportFailure(std::string(kLoadErrorTitle), result.message, FailureKind::kNotice);
    return false;
  }
  holder.ReplaceProgram(target, loaded, Arrival::Loaded(std::filesystem::path(path).filename().string()));
  return true;
}

}  // namespace quillora
