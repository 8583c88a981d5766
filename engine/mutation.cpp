// mutation.cpp: the random subtree generator and the five mutation operators.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "engine/chrome.h"
#include "engine/random.h"

namespace quillora {

namespace {

// Scratch space for the copies Inject and Shrink keep; programs never exceed it.
using ProgramCopy = std::array<Node, kMaxProgramNodes>;

}  // namespace

void Chrome::GrowSubtree(int pending, int depth, bool full) {
  // Nodes still free once every open slot has received at least a terminal.
  const int room = capacity_ - (walkPos + pending);
  PrimitiveChooser& chooser = functions->Chooser();
  int f = chooser.Select();
  if (room <= 0 || depth <= 0) {
    f = chooser.RedrawUntilArity(f, 0, 0);
  } else {
    // The first node of the array follows the full-mode rule whatever the flag.
    bool asFull = full || walkPos == 0;
    if (!asFull) {
      // Grow mode below the root: a coin decides between a terminal and a function.
      if (Rand(2) != 0)
        f = chooser.RedrawUntilArity(f, 0, 0);
      else
        asFull = true;
    }
    if (asFull) {
      // With little room left, a function must fit its arguments; otherwise open one.
      f = room <= 5 ? chooser.RedrawUntilArity(f, 0, room) : chooser.RedrawUntilArity(f, 1, INT_MAX);
    }
  }
  const Primitive& primitive = functions->At(f);
  nodes_[walkPos] = {static_cast<uint8_t>(f), static_cast<uint8_t>(Rand(primitive.constantRange))};
  ++walkPos;
  const int arity = primitive.arity;
  pending += arity - 1;
  for (int argument = 0; argument < arity; ++argument) {
    GrowSubtree(pending, depth - 1, full);
    --pending;
  }
}

void Chrome::Mutate() {
  const BreedParams& p = *params;
  const int node = p.NodeMuteWeight();
  const int terminal = p.TerminalMuteWeight();
  const int inject = p.InjectMuteWeight();
  const int constant = p.ConstantAdjWeight();
  const int r = Rand(terminal + node + inject + p.ShrinkMuteWeight() + constant);
  if (r < node)
    MutateNodes();
  else if (r < node + terminal)
    MutateTerminals();
  else if (r < node + terminal + inject)
    Inject();
  else if (r < node + terminal + inject + constant)
    AdjustConstants();
  else
    Shrink();
}

void Chrome::MutateTerminals() {
  const int rate = params->MutationRate();
  PrimitiveChooser& chooser = functions->Chooser();
  const int16_t* const arities = functions->Arities();
  Node* const nodes = nodes_.get();
  HeldGenerator random;
  // Terminals stay terminals, so the length walk can run along with the draws.
  for (int p = 0, open = 1; open > 0; ++p) {
    const int arity = arities[nodes[p].function];
    open += arity - 1;
    if (arity != 0) continue;  // no draw for function nodes
    if (random.Rand(1024) < rate) {
      random.Lend([&] {
        const int f = chooser.RedrawUntilArity(chooser.Select(), 0, 0);
        nodes[p] = {static_cast<uint8_t>(f), static_cast<uint8_t>(Rand(functions->At(f).constantRange))};
      });
    }
  }
}

void Chrome::MutateNodes() {
  const int rate = params->MutationRate();
  PrimitiveChooser& chooser = functions->Chooser();
  const int16_t* const arities = functions->Arities();
  Node* const nodes = nodes_.get();
  HeldGenerator random;
  // The length walk runs along with the draws: every node's arity is read before the node is
  // redrawn, so the walk sees the program as it was, as a walk made first would.
  for (int p = 0, open = 1; open > 0; ++p) {
    const int arity = arities[nodes[p].function];
    open += arity - 1;
    if (random.Rand(1024) < rate) {
      random.Lend([&] {
        const int f = chooser.RedrawUntilArity(chooser.Select(), arity, arity);
        nodes[p] = {static_cast<uint8_t>(f), static_cast<uint8_t>(Rand(functions->At(f).constantRange))};
      });
    }
  }
}

void Chrome::AdjustConstants() {
  const int length = Length();
  const int rate = params->MutationRate();
  Node* const nodes = nodes_.get();
  HeldGenerator random;
  for (int p = 0; p < length; ++p) {
    if (nodes[p].function != 0) continue;  // NUMBER nodes only
    if (random.Rand(1024) < 2 * rate) {
      // Eight coins: a binomial step of -4..+4, mostly small.
      int c = nodes[p].constant - 4;
      for (int coin = 0; coin < 8; ++coin) c += random.Rand(2);
      nodes[p] = {0, static_cast<uint8_t>(std::clamp(c, 0, 255))};
    }
  }
}

void Chrome::Inject() {
  const int length = Length();
  ProgramCopy kept;
  std::copy(nodes_.get(), nodes_.get() + length, kept.begin());
  const int p = Rand(length);
  const int end = EndOf(p);
  const int old = end - p;
  // The new subtree grows behind the shortened program, so its room respects the capacity.
  walkPos = static_cast<int16_t>(length - old);
  GrowSubtree(1, Rand(params->InjectDepth()), false);
  const int fresh = SubtreeLength(length - old);
  std::memmove(nodes_.get() + p, nodes_.get() + (length - old), sizeof(Node) * fresh);
  std::copy(kept.begin() + end, kept.begin() + length, nodes_.get() + p + fresh);
}

void Chrome::Shrink() {
  const int length = Length();
  if (length <= 1) return;
  // A function node; the root is one, so the redraw ends.
  int i = Rand(length);
  while (Arity(i) == 0) i = Rand(length);
  const int subtree = SubtreeLength(i);
  // A position strictly inside the subtree at i, not necessarily a direct argument.
  const int d = i + 1 + Rand(subtree - 1);
  const int inner = SubtreeLength(d);
  ProgramCopy kept;
  std::copy(nodes_.get(), nodes_.get() + length, kept.begin());
  std::copy(kept.begin() + d, kept.begin() + d + inner, nodes_.get() + i);
  std::copy(kept.begin() + i + subtree, kept.begin() + length, nodes_.get() + i + inner);
}

}  // namespace quillora
