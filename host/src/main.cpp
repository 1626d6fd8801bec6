/*
 * Applies the allocator settings first, then returns whatever run_desktop returns.
 */
#include "app/startup.h"
#include "common/allocator_tuning.h"

int main(int argc, char** argv) {
  ivra::tune_allocator_for_documents();
  return ivra::run_desktop(argc, argv);
}
