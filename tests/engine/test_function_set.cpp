// test_function_set.cpp: registering the engine tests' vocabulary, and its score.
#include "tests/engine/test_function_set.h"

#include <memory>

#include "engine/chrome.h"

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

float TestFunctionSet::Evaluate(Chrome& chrome) {
  ++evaluations;
  chrome.fitness = static_cast<float>(chrome.EndOf(0));
  return chrome.fitness;
}

}  // namespace quillora::testing
