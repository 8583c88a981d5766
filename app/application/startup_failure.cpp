// startup_failure.cpp: fatal start-up errors of the toolkit turned into one line and exit status 1.
#include "app/application/startup_failure.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quillora {

namespace {

const char* theProgram = "";
QtMessageHandler thePrevious = nullptr;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// What the user can act on: which display could not be reached, or that none is set.
std::string DisplayProblem() {
  const std::string display = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
  if (display.empty() && wayland.empty())
    return "no display to open windows on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string problem = "cannot open the display";
  if (!display.empty()) problem += " DISPLAY=" + display;
  if (!wayland.empty()) problem += " WAYLAND_DISPLAY=" + wayland;
  return problem;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    if (thePrevious != nullptr)
      thePrevious(type, context, text);
    else
      std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return;
  }
  const std::string problem = text.contains(QStringLiteral("platform plugin")) ? DisplayProblem() : text.toStdString();
  std::fprintf(stderr, "%s: %s\n", theProgram, problem.c_str());
  std::fflush(stderr);
  // The application object is half built: nothing of it may run on the way out.
  std::_Exit(1);
}

}  // namespace

StartupFailureGuard::StartupFailureGuard(const char* program) {
  theProgram = program;
  previous_ = qInstallMessageHandler(Handle);
  thePrevious = previous_;
}

StartupFailureGuard::~StartupFailureGuard() {
  qInstallMessageHandler(previous_);
  thePrevious = nullptr;
}

}  // namespace quillora
