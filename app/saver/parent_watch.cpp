// parent_watch.cpp: the parent-death signal of Linux.
#include "app/saver/parent_watch.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace quillora {

void EndWithParent() {
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have died before the request was made.
  if (getppid() != parent) raise(SIGTERM);
}

}  // namespace quillora
