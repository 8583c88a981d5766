// test_function_set.cpp: registering the engine tests' vocabulary.
#include "tests/engine/test_function_set.h"

#include <memory>

namespace quillora::testing {

TestFunctionSet::TestFunctionSet() {
  for (const TestPrimitiveRow& r : kTestPrimitives) {
    // NUMBER writes its node text as the value its constant selects.
    if (r.name == "NUMBER")
      Add(std::make_unique<NumberPrimitive>(r.group, r.name, r.arity, r.constantRange, r.weight, nullptr));
    else
      Add(std::make_unique<Primitive>(r.group, r.name, r.arity, r.constantRange, r.weight, nullptr));
  }
  RebuildChooser();
}

}  // namespace quillora::testing
