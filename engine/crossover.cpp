// crossover.cpp: subtree insertion, prefix splicing, and the cut points they use.
#include <algorithm>
#include <array>

#include "engine/chrome.h"
#include "engine/random.h"

namespace quillora {

int Chrome::AnyPoint() const { return Rand(Length()); }

int Chrome::InternalPoint() const {
  const int length = Length();
  if (length <= 2) return 0;
  // The root of a program of three or more nodes is a function, so the redraw ends.
  int p = Rand(length);
  while (Arity(p) == 0) p = Rand(length);
  return p;
}

std::unique_ptr<Chrome> CrossInsert(const Chrome& a, const Chrome& b) {
  auto child = std::make_unique<Chrome>(a);
  const int nA = a.Length();
  const int nB = b.Length();
  int pA, pB;
  if (Rand(101) <= a.params->AnyCrossPoint()) {
    pA = a.AnyPoint();
    pB = b.AnyPoint();
  } else {
    pA = a.InternalPoint();
    pB = b.InternalPoint();
  }
  const int sA = a.SubtreeLength(pA);
  const int sB = b.SubtreeLength(pB);
  Node* out = child->Nodes();
  const int capacity = child->Capacity();
  if (nA + sB - sA <= capacity) {
    // A with B's subtree in place of its own.
    std::copy(b.Nodes() + pB, b.Nodes() + pB + sB, out + pA);
    std::copy(a.Nodes() + pA + sA, a.Nodes() + nA, out + pA + sB);
  } else if (nB + sA - sB <= capacity) {
    // The complementary child: B with A's subtree. It fits whenever B itself fits A's capacity.
    std::copy(b.Nodes(), b.Nodes() + pB, out);
    std::copy(a.Nodes() + pA, a.Nodes() + pA + sA, out + pB);
    std::copy(b.Nodes() + pB + sB, b.Nodes() + nB, out + pB + sA);
  }
  // Otherwise B was made with a larger capacity than A and neither child fits: the child
  // stays a copy of A.
  return child;
}

namespace {

// Open argument slots before each position, and the cut positions of B that need k subtrees.
using Positions = std::array<int16_t, kMaxProgramNodes + 1>;

// Whether some cut of A can be completed by a suffix of B within the capacity: for each open
// count k, the earliest cut of A with k open slots against the latest position of B with k.
bool SpliceCanFit(const Chrome& a, int nA, const Chrome& b, int nB, int capacity) {
  Positions earliestInA, latestInB;
  earliestInA.fill(-1);
  latestInB.fill(-1);
  int open = 1;
  for (int p = 0; p < nA; ++p) {
    if (open <= kMaxProgramNodes && earliestInA[open] < 0) earliestInA[open] = static_cast<int16_t>(p);
    open += a.Arity(p) - 1;
  }
  open = 1;
  for (int q = 0; q < nB; ++q) {
    if (open <= kMaxProgramNodes) latestInB[open] = static_cast<int16_t>(q);
    open += b.Arity(q) - 1;
  }
  for (int k = 1; k <= kMaxProgramNodes; ++k)
    if (earliestInA[k] >= 0 && latestInB[k] >= 0 && earliestInA[k] + (nB - latestInB[k]) < capacity) return true;
  return false;
}

// A bound on cut attempts, far beyond what a fitting splice needs (one in nA cuts fits).
constexpr int kMaxSpliceAttempts = 100000;

}  // namespace

std::unique_ptr<Chrome> CrossSplice(const Chrome& a, const Chrome& b) {
  const int nA = a.Length();
  const int nB = b.Length();
  const int capacity = a.Capacity();
  // When no cut of A can ever fit (both parents at capacity, say), insertion makes the child.
  if (!SpliceCanFit(a, nA, b, nB, capacity)) return CrossInsert(a, b);

  auto child = std::make_unique<Chrome>(a);
  Positions candidates;
  for (int attempt = 0; attempt < kMaxSpliceAttempts; ++attempt) {
    const int pA = a.AnyPoint();
    int k = 1;
    for (int p = 0; p < pA; ++p) k += a.Arity(p) - 1;
    int count = 0;
    int open = 1;
    for (int q = 0; q < nB; ++q) {
      if (open == k) candidates[count++] = static_cast<int16_t>(q);
      open += b.Arity(q) - 1;
    }
    // From a uniformly chosen candidate towards later ones: shorter suffixes of B.
    int m = count;
    while (m > 0) {
      m = Rand(m);
      const int q = candidates[count - 1 - m];
      if (pA + (nB - q) < capacity) {
        std::copy(b.Nodes() + q, b.Nodes() + nB, child->Nodes() + pA);
        return child;
      }
    }
  }
  return CrossInsert(a, b);
}

}  // namespace quillora
