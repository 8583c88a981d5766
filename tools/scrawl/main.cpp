// main.cpp: the scrawl executable.
#include <iostream>

#include "tools/scrawl/scrawl.h"

// Hands the arguments after the program name and the standard streams to RunScrawl and returns its
// status.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quillora::RunScrawl(args, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
