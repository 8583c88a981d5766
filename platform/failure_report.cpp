// failure_report.cpp: the process-wide sink of failure reports, standard error by default.
#include "platform/failure_report.h"

#include <cstdio>
#include <utility>

namespace quillora {

namespace {

FailureSink& Sink() {
  static FailureSink sink;
  return sink;
}

std::string& Program() {
  static std::string program;
  return program;
}

}  // namespace

void SetFailureSink(FailureSink sink) { Sink() = std::move(sink); }

void SetReportingProgram(std::string name) { Program() = std::move(name); }

void ReportFailure(const std::string& title, const std::string& text, FailureKind kind) {
  if (Sink()) {
    Sink()(title, text, kind);
    return;
  }
  if (Program().empty())
    std::fprintf(stderr, "%s\n", text.c_str());
  else
    std::fprintf(stderr, "%s: %s\n", Program().c_str(), text.c_str());
}

}  // namespace quillora
