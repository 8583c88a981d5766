// population.h: a group of programs sharing one set of parameters and one function set.
#pragma once

#include <memory>
#include <vector>

#include "engine/breed_params.h"
#include "engine/chrome.h"
#include "engine/function_set.h"

namespace quillora {

class Population {
 public:
  Population(BreedParams& params, FunctionSet& functions) : params_(&params), functions_(&functions) {}
  virtual ~Population() = default;
  Population(const Population&) = delete;
  Population& operator=(const Population&) = delete;

  int Count() const { return static_cast<int>(individuals_.size()); }
  // Entry i; null while a derived class rearranges its individuals.
  Chrome* Individual(int i) const { return individuals_[i].get(); }
  BreedParams& Params() const { return *params_; }
  FunctionSet& Functions() const { return *functions_; }

 protected:
  // Owned; destroying the population destroys every individual present.
  std::vector<std::unique_ptr<Chrome>> individuals_;

 private:
  BreedParams* params_;
  FunctionSet* functions_;
};

}  // namespace quillora
