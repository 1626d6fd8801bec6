/*
 * Runs queued tasks on a fixed set of threads that share one mutex-guarded deque. submit wakes one
 * waiting thread; destruction sets stopping_ and wakes all of them.
 */
#include "app/worker_pool.h"

namespace ivra {

WorkerPool::WorkerPool(std::size_t threads) {
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // A thread returns only when the queue is empty, so after stopping_ is set, the remaining
      // tasks are still drained before the threads end.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs outside the lock, so other threads can take tasks meanwhile.
    task();
  }
}

}  // namespace ivra
