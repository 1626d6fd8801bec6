#include "app/startup.h"

int main(int argc, char** argv) {
  return ivra::run_desktop(argc, argv);
}
