// deep_stack.h: runs a function on a machine stack of its own, deep enough for any recursion a drawing allows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillora {

// A subroutine may call itself "Recursion Depth" (up to 32767) levels deep, and a level may nest
// as many routines as a 1000-node program holds: far more than a thread's usual stack. Such runs
// go onto this stack: kDeepStackBytes of address space reserved once, given memory only where it
// is touched, on the calling thread (so a drawing may still paint on a widget).
inline constexpr size_t kDeepStackBytes = size_t{2} << 30;
// Kept free below the recursion guard: the routines of a level nest at most 1000 deep past the
// last CALLSUB, a surface call and a signal handler may run there.
inline constexpr size_t kDeepStackReserve = size_t{4} << 20;

// Runs body(context) on the deep stack and returns once it returns. Returns false, without
// running it, when the stack cannot be had (no address space left); the caller then runs it on
// its own stack.
bool RunOnDeepStack(void (*body)(void*), void* context);

// The lowest address a CALLSUB may go down to on the stack that runs now: the deep stack's floor
// while RunOnDeepStack runs a body, else the calling thread's own floor. Both keep
// kDeepStackReserve (or, on the thread's stack, a part of it as large as fits) free below.
uintptr_t RecursionFloor();

}  // namespace quillora
