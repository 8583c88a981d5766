// failure_report.h: telling the user of a failure, in a message box or on standard error, as the program chose once.
#pragma once

#include <functional>
#include <string>

namespace quillora {

// How a failure is shown in a box: as a warning, or as a plain notice (a refusal that needs no alarm).
enum class FailureKind { kWarning, kNotice };

// Where reported failures go: a window program installs its message boxes; without a sink
// (scrawl, the hosted saver, tests) each goes to standard error as one "PROGRAM: TEXT" line.
using FailureSink = std::function<void(const std::string& title, const std::string& text, FailureKind kind)>;
void SetFailureSink(FailureSink sink);

// The name that starts each standard-error line ("scrlsave", "scrawl"); empty for none.
void SetReportingProgram(std::string name);

// Tells the user that something failed: the title names what (a box's caption), the text says
// what and why.
void ReportFailure(const std::string& title, const std::string& text, FailureKind kind = FailureKind::kWarning);

}  // namespace quillora
