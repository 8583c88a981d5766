// scrawlet_function_set.h: the function set of the drawing language, holding its 53 primitives.
#pragma once

#include "engine/function_set.h"

namespace quillora {

class ScrawletFunctionSet : public FunctionSet {
 public:
  // Registers the primitives of the table in order and builds the chooser from their weights.
  ScrawletFunctionSet();
};

}  // namespace quillora
