// scrawlet_function_set.cpp: registering the drawing language's primitives.
#include "drawing/scrawlet_function_set.h"

#include <memory>

#include "drawing/primitive_table.h"

namespace quillora {

ScrawletFunctionSet::ScrawletFunctionSet() {
  for (const PrimitiveRecord& r : PrimitiveTable()) {
    // Only NUMBER writes its node text differently: as the value its constant selects.
    if (r.name == "NUMBER")
      Add(std::make_unique<NumberPrimitive>(r.group, r.name, r.arity, r.constantRange, r.weight, r.routine));
    else
      Add(std::make_unique<Primitive>(r.group, r.name, r.arity, r.constantRange, r.weight, r.routine));
  }
  RebuildChooser();
}

}  // namespace quillora
