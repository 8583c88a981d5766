// chrome.cpp: making and copying programs, and the open-slot walk.
#include "engine/chrome.h"

#include <algorithm>
#include <cstring>

#include "engine/random.h"

namespace quillora {

Chrome::Chrome(BreedParams& breedParams, FunctionSet& functionSet)
    : loopLimit(breedParams.MaximumLoops()),
      recursionLimit(breedParams.RecursionDepth()),
      timeoutTicks(breedParams.DrawTimeout()),
      functions(&functionSet),
      chooser(&functionSet.Chooser()),
      primitives(functionSet.Table()),
      arities(functionSet.Arities()),
      // A program may use no more primitives than the table holds.
      primitiveCount(static_cast<int16_t>(std::clamp<int>(breedParams.primitiveCount, 0, functionSet.Count()))),
      params(&breedParams),
      constants(functionSet.ConstantTable()),
      memoryCells(functionSet.MemoryCells()),
      variableCount(breedParams.VariableCount()),
      capacity_(breedParams.ProgramCapacity()),
      nodes_(new Node[capacity_]()) {
  const int initialDepth = breedParams.InitialExprDepth();
  if (initialDepth <= 0) {
    nodes_[0] = {0, 0};  // NUMBER -128
  } else {
    walkPos = 0;
    const int depth = Rand(initialDepth - 1) + 1;
    const bool full = Rand(2) != 0;
    GrowSubtree(1, depth, full);
  }
  walkPos = 0;
}

Chrome::Chrome(const Chrome& source)
    : functions(source.functions),
      chooser(source.chooser),
      primitives(source.primitives),
      arities(source.arities),
      primitiveCount(source.primitiveCount),
      params(source.params),
      constants(source.constants),
      memoryCells(source.memoryCells),
      variableCount(source.variableCount),
      capacity_(source.capacity_),
      nodes_(new Node[capacity_]()) {
  Chrome::Assign(source);
}

void Chrome::Assign(const Chrome& source) {
  functions = source.functions;
  chooser = source.chooser;
  params = source.params;
  primitives = source.primitives;
  arities = source.arities;
  primitiveCount = source.primitiveCount;
  constants = source.constants;
  memoryCells = source.memoryCells;
  fitness = source.fitness;
  loopLimit = source.loopLimit;
  recursionLimit = source.recursionLimit;
  timeoutTicks = source.timeoutTicks;
  variableCount = source.variableCount;
  if (source.capacity_ == capacity_) {
    std::memcpy(nodes_.get(), source.nodes_.get(), sizeof(Node) * capacity_);
  } else {
    // Programs made before Maximum Expr Size changed have another capacity. Copy what fits,
    // and only when the source's program fits whole; otherwise this program stays as it was.
    if (source.EndOf(0) <= capacity_)
      std::memcpy(nodes_.get(), source.nodes_.get(),
                  sizeof(Node) * std::min(capacity_, source.capacity_));
  }
  walkPos = 0;
  loopCount = 0;
  nodesReadTotal = 0;
}

int Chrome::EndOf(int position) const {
  int open = 1;
  while (open > 0) {
    open += Arity(position) - 1;
    ++position;
  }
  return position;
}

void Chrome::SkipSubtree() { walkPos = static_cast<int16_t>(EndOf(walkPos)); }

int Chrome::SubtreeLength(int position) {
  walkPos = static_cast<int16_t>(position);
  SkipSubtree();
  return walkPos - position;
}

int Chrome::Length() { return SubtreeLength(0); }

}  // namespace quillora
