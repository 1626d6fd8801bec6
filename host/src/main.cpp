#include <malloc.h>

#include "app/startup.h"

int main(int argc, char** argv) {
  // Documents of several megabytes are copied a few times per save. Keep such blocks on the heap
  // and keep freed memory for the next save, instead of mapping and zeroing fresh pages each time.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
  mallopt(M_ARENA_MAX, 1);
  return ivra::run_desktop(argc, argv);
}
