#pragma once

namespace ivra {

// Documents of several megabytes are copied a few times per save. Keeps such blocks on the heap
// and keeps freed memory for the next save, instead of mapping and zeroing fresh pages each time.
// Call once at start, before any thread is started.
void tune_allocator_for_documents();

}  // namespace ivra
