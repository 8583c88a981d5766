// deep_stack.cpp: the deep stack, switched to on the same thread with ucontext.
#include "drawing/deep_stack.h"

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLORA_ASAN 1
#endif
#ifdef QUILLORA_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace quillora {

namespace {

constexpr size_t kGuardBytes = size_t{64} << 10;  // never mapped writable: an overflow faults
// After a run that went this far down, the pages below it are given back.
constexpr size_t kKeptBytes = size_t{16} << 20;

char* deepBase = nullptr;  // lowest address of the reservation; the guard area is at its bottom
bool onDeepStack = false;
ucontext_t callerContext, deepContext;
void (*pendingBody)(void*) = nullptr;
void* pendingContext = nullptr;
thread_local uintptr_t threadFloor = 0;  // each thread's own

#ifdef QUILLORA_ASAN
const void* callerStackBottom = nullptr;
size_t callerStackSize = 0;
#endif

bool Reserve() {
  if (deepBase != nullptr) return true;
  void* region = mmap(nullptr, kDeepStackBytes, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (region == MAP_FAILED) return false;
  deepBase = static_cast<char*>(region);
  mprotect(deepBase, kGuardBytes, PROT_NONE);
  return true;
}

void Enter() {
#ifdef QUILLORA_ASAN
  __sanitizer_finish_switch_fiber(nullptr, &callerStackBottom, &callerStackSize);
#endif
  pendingBody(pendingContext);
#ifdef QUILLORA_ASAN
  // This fiber ends here: uc_link takes the thread back to the caller.
  __sanitizer_start_switch_fiber(nullptr, callerStackBottom, callerStackSize);
#endif
}

}  // namespace

bool RunOnDeepStack(void (*body)(void*), void* context) {
  if (onDeepStack) {  // already on it
    body(context);
    return true;
  }
  if (!Reserve()) return false;
  pendingBody = body;
  pendingContext = context;
  getcontext(&deepContext);
  deepContext.uc_stack.ss_sp = deepBase;
  deepContext.uc_stack.ss_size = kDeepStackBytes;
  deepContext.uc_link = &callerContext;
  makecontext(&deepContext, Enter, 0);
  onDeepStack = true;
#ifdef QUILLORA_ASAN
  void* fakeStack = nullptr;
  __sanitizer_start_switch_fiber(&fakeStack, deepBase, kDeepStackBytes);
#endif
  swapcontext(&callerContext, &deepContext);
#ifdef QUILLORA_ASAN
  __sanitizer_finish_switch_fiber(fakeStack, nullptr, nullptr);
#endif
  onDeepStack = false;
  // Memory a very deep run touched goes back; the top of the stack stays for the next run.
  madvise(deepBase + kGuardBytes, kDeepStackBytes - kGuardBytes - kKeptBytes, MADV_DONTNEED);
  return true;
}

uintptr_t RecursionFloor() {
  if (onDeepStack) return reinterpret_cast<uintptr_t>(deepBase) + kGuardBytes + kDeepStackReserve;
  if (threadFloor == 0) {
    // The calling thread's own stack, as the thread library knows it.
    pthread_attr_t attributes;
    void* lowest = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
      pthread_attr_getstack(&attributes, &lowest, &size);
      pthread_attr_destroy(&attributes);
    }
    const size_t reserve = size / 4 < kDeepStackReserve ? size / 4 : kDeepStackReserve;
    threadFloor = reinterpret_cast<uintptr_t>(lowest) + reserve;
  }
  return threadFloor;
}

}  // namespace quillora
