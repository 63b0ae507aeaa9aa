/*
 * Guards one process-wide copy of the application folders with a mutex. It is replaced whole and
 * handed out by value, so no caller holds a reference outside the lock.
 */
#include "persistence/Corvane/AppFolders.h"

#include <mutex>

namespace Corvane {

namespace {
struct Folders {
  std::mutex mutex;
  // Gives ApplicationFolders() an answer even before UseApplicationFolders() has run.
  engine::AppPaths paths = engine::AppPaths::FromEnvironment(engine::Application::productName);
};

Folders& Current() {
  static Folders folders;
  return folders;
}
}  // namespace

void UseApplicationFolders(const engine::AppPaths& paths) {
  std::lock_guard lock(Current().mutex);
  Current().paths = paths;
}

engine::AppPaths ApplicationFolders() {
  std::lock_guard lock(Current().mutex);
  return Current().paths;
}

engine::AppPaths FoldersOf(const engine::Application& application) {
  return {application.persistentDataPath(), application.documentsPath()};
}

}  // namespace Corvane
