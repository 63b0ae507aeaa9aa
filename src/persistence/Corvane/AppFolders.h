#pragma once
// The application's folders as the file stores see them. The stores are
// process-wide, so they learn the folders once from the running application
// (the configuration handler of each scene hands them over); until then they
// follow the XDG defaults of the product.
#include "engine/core/Application.h"

namespace Corvane {

void UseApplicationFolders(const engine::AppPaths& paths);
engine::AppPaths ApplicationFolders();
/// The folders of the running application.
engine::AppPaths FoldersOf(const engine::Application& application);

}  // namespace Corvane
