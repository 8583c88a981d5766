// main.cpp: the scrawl executable.
#include <unistd.h>

#include <iostream>

#include "tools/scrawl/descriptor_output.h"
#include "tools/scrawl/scrawl.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The standard output through a buffer of its own, which can tell why a write to it failed.
  quillora::DescriptorOutput output(STDOUT_FILENO);
  std::ostream out(&output);
  return quillora::RunScrawl(args, std::cin, out, std::cerr);
}
