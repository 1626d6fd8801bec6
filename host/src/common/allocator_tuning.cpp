/*
 * Sets glibc malloc options: raised mmap and trim thresholds, and one arena.
 */
#include "common/allocator_tuning.h"

#include <malloc.h>

namespace ivra {

void tune_allocator_for_documents() {
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
  mallopt(M_ARENA_MAX, 1);
}

}  // namespace ivra
