// replacement_watch.h: the names of the files renamed into a directory, as the atomic writer replaces them, seen
// through inotify.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quillora {

// Watches one directory from its making on: every replacement of a file there is one rename into
// it, so the names tell how many replacements each file had. The temporaries' creation is
// watched too: the kernel may merge like events that follow each other unread, and a creation
// between two renames keeps them apart.
class ReplacementWatch {
 public:
  explicit ReplacementWatch(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, directory.c_str(), IN_MOVED_TO | IN_CREATE);
  }
  ~ReplacementWatch() {
    if (fd_ >= 0) close(fd_);
  }
  ReplacementWatch(const ReplacementWatch&) = delete;
  ReplacementWatch& operator=(const ReplacementWatch&) = delete;

  // The files renamed into the directory since the watch began or the last call, in order.
  std::vector<std::string> Take() {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[16384];
    for (ssize_t got; fd_ >= 0 && (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0) names.emplace_back(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

}  // namespace quillora
