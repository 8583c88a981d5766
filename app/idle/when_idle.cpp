// when_idle.cpp: the watcher's program: its lock, its service, its saver and its end.
#include "app/idle/when_idle.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/application/termination_signals.h"
#include "app/idle/configured_idle_delay.h"
#include "app/idle/idle_service.h"
#include "app/idle/idle_service_choice.h"
#include "app/idle/idle_watcher.h"
#include "platform/instance_lock.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

std::optional<int> ParseIdleMinutes(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const long minutes = std::strtol(text, &end, 10);
  if (*end != '\0' || minutes < 1 || minutes > 999) return std::nullopt;
  return static_cast<int>(minutes);
}

namespace {

// The watcher's run, until a signal or its service's failure ends it; the first ending signal
// goes to endingSignal.
void SayDelay(int minutes, const IdleService& service) {
  std::fprintf(stderr, "scrlsave: the saver starts after %d minute%s without input, as %s tells\n", minutes,
               minutes == 1 ? "" : "s", service.Name().c_str());
}

int WatchUntilEnded(int& argc, char** argv, std::optional<int> fixedMinutes, int& endingSignal) {
  QCoreApplication application(argc, argv);
  std::string why;
  const std::string lockPath = ProfilePath(kIdleWatcherLockFile);
  std::unique_ptr<InstanceLock> lock = lockPath.empty() ? nullptr : InstanceLock::Take(lockPath, why);
  if (!lock) {
    std::fprintf(stderr, "scrlsave: the idle watcher does not start: %s\n",
                 lockPath.empty() ? "there is no settings directory" : why.c_str());
    return 1;
  }
  std::vector<std::string> problems;
  std::unique_ptr<IdleService> service = ChooseIdleService(problems);
  if (!service) {
    std::fprintf(stderr, "scrlsave: no idle service answers on this session:\n");
    for (const std::string& problem : problems) std::fprintf(stderr, "  %s\n", problem.c_str());
    return 1;
  }

  // The saver is this program again, run as the full-screen saver.
  SaverProcess saver(QCoreApplication::applicationFilePath(), {});
  const ConfiguredIdleDelay configured;
  const int minutes = fixedMinutes.value_or(configured.Minutes());
  IdleWatcher watcher(*service, saver, std::chrono::minutes(minutes));
  if (!fixedMinutes)
    QObject::connect(&configured, &ConfiguredIdleDelay::Changed, &watcher, [&](int changed) {
      watcher.SetDelay(std::chrono::minutes(changed));
      SayDelay(changed, *service);
    });
  TerminationSignals terminationSignals([&](int signal) {
    if (endingSignal == 0) endingSignal = signal;
    saver.Stop();
    QCoreApplication::quit();
  });
  QObject::connect(&watcher, &IdleWatcher::Failed, [&] {
    std::fprintf(stderr, "scrlsave: %s stopped answering: %s\n", service->Name().c_str(), service->Problem().c_str());
    QCoreApplication::exit(1);
  });
  if (!watcher.Start()) {
    std::fprintf(stderr, "scrlsave: %s cannot watch: %s\n", service->Name().c_str(), service->Problem().c_str());
    return 1;
  }
  SayDelay(minutes, *service);
  return application.exec();
}

}  // namespace

int ReportIdleService(int& argc, char** argv) {
  QCoreApplication application(argc, argv);
  std::vector<std::string> problems;
  const std::unique_ptr<IdleService> service = ChooseIdleService(problems);
  if (!service) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  std::printf("%s\n", service->Name().c_str());
  return 0;
}

int RunWhenIdle(int& argc, char** argv, std::optional<int> fixedMinutes) {
  // Started by Set Desktop, the watcher outlives the output of whoever ran it (a pipe, a closed
  // terminal): a message to it must fail, not end the watcher or the saver, which inherits this.
  std::signal(SIGPIPE, SIG_IGN);
  int endingSignal = 0;
  const int status = WatchUntilEnded(argc, argv, fixedMinutes, endingSignal);
  // Ended by a signal: by that signal, as its sender expects.
  EndBySignal(endingSignal);
  return status;
}

}  // namespace quillora
