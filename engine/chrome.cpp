// chrome.cpp: making and copying programs, and the open-slot walk.
#include "engine/chrome.h"

#include <algorithm>
#include <cstring>

#include "engine/random.h"

namespace quillora {

Chrome::Chrome(BreedParams& breedParams, FunctionSet& functionSet)
    : functions(&functionSet),
      params(&breedParams),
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
    : functions(source.functions), params(source.params), capacity_(source.capacity_), nodes_(new Node[capacity_]()) {
  Chrome::Assign(source);
}

void Chrome::Assign(const Chrome& source) {
  functions = source.functions;
  params = source.params;
  if (source.capacity_ == capacity_) {
    std::memcpy(nodes_.get(), source.nodes_.get(), sizeof(Node) * capacity_);
  } else {
    // Programs made before Maximum Expr Size changed have another capacity. Copy what fits,
    // and only when the source's program fits whole; otherwise this program stays as it was.
    if (source.EndOf(0) <= capacity_)
      std::memcpy(nodes_.get(), source.nodes_.get(), sizeof(Node) * std::min(capacity_, source.capacity_));
  }
  walkPos = 0;
}

int Chrome::EndOf(int position) const {
  const int16_t* const arities = functions->Arities();
  int open = 1;
  while (open > 0) {
    open += arities[nodes_[position].function] - 1;
    ++position;
  }
  return position;
}

int Chrome::PrimitiveCount() const { return std::clamp<int>(params->primitiveCount, 0, functions->Count()); }

}  // namespace quillora
