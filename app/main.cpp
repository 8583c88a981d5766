// main.cpp: the scrawlet program, the garden window in interactive mode.
#include "app/tql_app.h"

int main(int argc, char** argv) {
  quillora::TQLApp app(argc, argv);
  return app.Run();
}
