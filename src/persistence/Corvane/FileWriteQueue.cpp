/*
 * Writes files on background threads, one thread per file, started by the first write to that
 * path. A text goes from Write to its file's queue, whose thread takes one job at a time, writes
 * it, runs the callback and then completes the future. The map of queues and each queue have their
 * own mutex, and the map's is released before a queue is pushed to or waited on, so a slow file
 * does not hold up the others.
 */
#include "persistence/Corvane/FileWriteQueue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/FileIO.h"

namespace Corvane {

namespace {

struct Job {
  std::string text;
  FileWriteQueue::Done done;
  std::promise<bool> result;
};

// The queue of one file and the thread that empties it.
class FileQueue {
 public:
  explicit FileQueue(std::filesystem::path file) : file_(std::move(file)), worker_([this] { Run(); }) {}

  ~FileQueue() {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so the worker cannot miss it between testing its condition and going
      // to sleep.
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();  // finishes what is queued first: nothing asked for is lost
  }

  std::shared_future<bool> Push(std::string text, FileWriteQueue::Done done) {
    Job job{std::move(text), std::move(done), {}};
    // Taken before the job is moved away; after the push the worker may already have finished with
    // it.
    std::shared_future<bool> result = job.result.get_future().share();
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
    return result;
  }

  void Drain() {
    std::unique_lock lock(mutex_);
    // The running job has already left the deque, so an empty deque alone would end the wait too
    // early.
    idle_.wait(lock, [this] { return jobs_.empty() && !writing_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      writing_ = true;
      // Released during the disk write, so callers can go on queueing.
      lock.unlock();
      const bool written = engine::WriteFileAtomic(file_, job.text);
      // Runs before the future is ready, so whoever waits on the future finds the callback
      // finished. The callback must not drain its own file: writing_ stays true until it returns.
      if (job.done) job.done(written);
      job.result.set_value(written);
      lock.lock();
      writing_ = false;
      idle_.notify_all();
    }
  }

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread worker_;  // last: starts once everything above is ready
};

class Queues {
 public:
  FileQueue& For(const std::filesystem::path& file) {
    // Spellings such as "a/./b" and "a/b" must share a queue, or their writes would lose their
    // order.
    const std::filesystem::path key = file.lexically_normal();
    std::lock_guard lock(mutex_);
    auto& queue = queues_[key];
    if (!queue) queue = std::make_unique<FileQueue>(key);
    return *queue;
  }

  FileQueue* Find(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto found = queues_.find(file.lexically_normal());
    return found == queues_.end() ? nullptr : found->second.get();
  }

  // The pointers outlast the lock because queues are not removed before the map itself is
  // destroyed.
  std::vector<FileQueue*> All() {
    std::lock_guard lock(mutex_);
    std::vector<FileQueue*> all;
    for (auto& [file, queue] : queues_) all.push_back(queue.get());
    return all;
  }

 private:
  std::mutex mutex_;
  std::map<std::filesystem::path, std::unique_ptr<FileQueue>> queues_;
};

Queues& TheQueues() {
  static Queues queues;
  return queues;
}

}  // namespace

std::shared_future<bool> FileWriteQueue::Write(const std::filesystem::path& file, std::string text, Done done) {
  return TheQueues().For(file).Push(std::move(text), std::move(done));
}

void FileWriteQueue::Drain(const std::filesystem::path& file) {
  if (FileQueue* queue = TheQueues().Find(file)) queue->Drain();
}

void FileWriteQueue::DrainAll() {
  for (FileQueue* queue : TheQueues().All()) queue->Drain();
}

}  // namespace Corvane
