/*
 * Keeps the settings in a shared in-memory dictionary and mirrors them to one chosen file.
 * SetFilePath() and then SetFilename() select the file and read it in; lookups are answered from
 * memory, while Serialize() and the removals change the dictionary and then hand the whole file
 * text to FileWriteQueue. Since a write may still be queued, code that looks at, reads or deletes
 * a settings file drains the queue for that path first. File names from callers pass AcceptName()
 * before they become part of a path.
 */
#include "persistence/Corvane/Configuration/ConfigManager.h"

#include <filesystem>

#include "engine/core/FileIO.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/Corvane/Helper/Text.h"

namespace Corvane::Configuration {

namespace {
// The error-code overload makes a failed query count as "no file" instead of throwing. A folder of
// that name does not count either.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string Colored(const char* color, const std::string& text) {
  return std::string("<color=") + color + ">" + text + "</color> ";
}
}  // namespace

// Carries the optional chatter only; errors are written to the log directly and appear whatever
// enableDebug says.
void ConfigManager::Debug(engine::LogLevel level, const std::string& text) {
  if (state.enableDebug) engine::Log::Write(level, text);
}

bool ConfigManager::AcceptName(const std::string& file, const char* operation) {
  if (engine::IsPlainFileName(file)) return true;
  engine::Log::Error(std::string("Config Error: refused to ") + operation + " \"" + file +
                     "\": only a plain file name is allowed (no folder, no \"..\")");
  return false;
}

void ConfigManager::SetFilePath(FilePath Filepath) {
  // The folder is worked out now and stored, so a later change of the application folders has no
  // effect on it until this is called again.
  state.folderPath = GetFolderPath(Filepath);
  state.pathSet = true;
}

bool ConfigManager::SetFilename(const std::string& Filename) {
  // pathSet stays false here, so the default folder is worked out afresh on each call until
  // SetFilePath() makes a choice.
  if (!state.pathSet) state.folderPath = GetFolderPath(FilePath::GameDataPath);
  if (!AcceptName(Filename, "use the settings file")) {
    // With no path, later changes stay in memory; keeping the old one would send them to the
    // previously chosen file.
    state.fullPath.clear();
    return false;
  }
  state.fullPath = state.folderPath + CheckExtension(Filename);
  std::error_code ec;
  std::filesystem::create_directories(state.folderPath, ec);
  if (ec) engine::Log::Error("Config Error: cannot create the folder " + state.folderPath + ": " + ec.message());
  engine::RemoveStaleTemporaries(state.folderPath);
  // Reading adds to the dictionary without emptying it: entries from a file chosen earlier remain
  // unless the new file has the same section and key.
  ReadFromConfig();
  return true;
}

// The result ends in a slash because callers append the file name directly: a data folder
// "/home/p/game" gives "/home/p/game/Data/". GetFilepathRoot() returns no trailing slash, and its
// caller adds one.
std::string ConfigManager::GetFolderPath(FilePath Filepath) {
  const engine::AppPaths folders = ApplicationFolders();
  if (Filepath == FilePath::DocumentsPath) return folders.documents.string() + "/";
  return folders.data.string() + "/Data/";
}

std::string ConfigManager::GetFilepathRoot(FilePath Filepath) {
  const engine::AppPaths folders = ApplicationFolders();
  // The product's documents folder sits in the player's documents folder.
  if (Filepath == FilePath::DocumentsPath) return folders.documents.parent_path().string();
  return folders.data.string();
}

std::string ConfigManager::CheckExtension(const std::string& file) {
  // Any dot counts as an extension: "a" gets kExtension added, "a.b" stays as it is.
  return file.find('.') == std::string::npos ? file + kExtension : file;
}

std::string ConfigManager::GetFileAndPath(FilePath filePath, const std::string& file) {
  if (!AcceptName(file, "name")) return {};
  return GetFolderPath(filePath) + CheckExtension(file);
}

std::string ConfigManager::GetFileAndPathFolder(FilePath filePath, const std::string& folder,
                                                const std::string& file) {
  if (!AcceptName(folder, "name the folder") || !AcceptName(file, "name")) return {};
  return GetFilepathRoot(filePath) + "/" + folder + "/" + CheckExtension(file);
}

bool ConfigManager::ExistFile(const std::string& file) {
  if (!AcceptName(file, "look for")) return false;
  const std::string path = state.folderPath + CheckExtension(file);
  FileWriteQueue::Drain(path);  // a queued first write counts as the file
  const bool exists = Exists(path);
  Debug(engine::LogLevel::Info, Colored(exists ? "green" : "red", path));
  return exists;
}

bool ConfigManager::ExistFileWithPath(const std::string& path, const std::string& file) {
  if (!AcceptName(file, "look for")) return false;
  // The path must already end in a separator, since the name is joined straight on.
  const std::string full = path + CheckExtension(file);
  FileWriteQueue::Drain(full);
  return Exists(full);
}

bool ConfigManager::RemoveFile(FilePath filePath, const std::string& file) {
  if (!AcceptName(file, "remove")) return false;
  const std::string path = GetFolderPath(filePath) + file + kExtension;
  FileWriteQueue::Drain(path);  // or a queued write would bring it back
  std::error_code ec;
  const bool removed = std::filesystem::remove(path, ec);
  if (removed) {
    Debug(engine::LogLevel::Info, "<color=red>Config File Removed:</color> " + path);
  } else {
    Debug(engine::LogLevel::Warning, "<color=yellow>Config File Not Found:</color> " + path);
  }
  return removed;
}

bool ConfigManager::DuplicateFile(FilePath filePath, const std::string& file, const std::string& duplicate) {
  if (!AcceptName(file, "copy") || !AcceptName(duplicate, "copy to")) return false;
  const std::string folder = GetFolderPath(filePath);
  const std::string source = folder + CheckExtension(file);
  // The copy is made from disk, so queued settings have to be written out first or they would be
  // missing from it.
  FileWriteQueue::Drain(source);
  const std::optional<std::string> text = Exists(source) ? engine::ReadFile(source) : std::nullopt;
  if (!text) {
    Debug(engine::LogLevel::Warning, "<color=yellow>Config File Not Found:</color> " + source);
    return false;
  }
  // Waits for the queued write to finish, so the result reports the outcome of the copy itself.
  return FileWriteQueue::Write(folder + duplicate + kExtension, *text).get();
}

// No chosen path or no file is not a problem: the dictionary simply stays as it is. Only a file
// that exists but cannot be read completely is backed up and reported.
void ConfigManager::ReadFromConfig() {
  if (state.fullPath.empty()) return;
  FileWriteQueue::Drain(state.fullPath);
  if (!Exists(state.fullPath)) return;
  const std::string problem = ReadSettings();
  if (problem.empty()) return;
  // The next write replaces the file with what was read: keep the file as it is.
  const std::optional<std::filesystem::path> backup = engine::KeepBackup(state.fullPath);
  engine::Log::Error("Config Error: " + problem + (backup ? "; the file is kept as " + backup->string() : std::string()));
}

// Returns a description of the problem, or an empty string on success. The size, read and encoding
// checks come before parsing, so a failure there leaves the dictionary untouched; a failure while
// parsing keeps the entries read before the bad line.
std::string ConfigManager::ReadSettings() {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(state.fullPath, ec);
  // Checked before ReadFile() so that an oversized file is never loaded into memory. The shift by
  // 20 turns bytes into MiB for the message: 4194304 becomes 4.
  if (!ec && size > engine::kLargestStoreFile) {
    return state.fullPath + " is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(engine::kLargestStoreFile >> 20) + " MiB a settings file may have; its settings were not read";
  }
  const std::optional<std::string> file = engine::ReadFile(state.fullPath);
  // The error code is still that of file_size(), so a file whose size cannot be found also counts
  // as unreadable.
  if (ec || !file) return state.fullPath + " cannot be read; its settings were not read";
  const std::string_view text = Helper::WithoutByteOrderMark(*file);
  // UTF-16 is valid UTF-8 byte by byte, but full of zero bytes.
  if (!Helper::IsUtf8(text) || text.find('\0') != std::string_view::npos)
    return state.fullPath + " is not UTF-8 text; its settings were not read";
  const ConfigReadResult result = ReadConfigText(text, state.ConfigDictionary, state.ConfigKeysCache);
  if (result.tooManyEntries) {
    return state.fullPath + " holds more than " + std::to_string(kMostEntries) + " entries; line " +
           std::to_string(result.badLine) + " and the rest of the file were not read";
  }
  if (!result.complete) {
    return "line " + std::to_string(result.badLine) + " of " + state.fullPath +
           " is neither a [section] nor a key with a quoted value (" + Helper::Excerpt(result.badText) +
           "); the rest of the file was not read";
  }
  return {};
}

void ConfigManager::Serialize(const std::string& Section, const std::string& Key, const std::string& Value) {
  UpdateDictionary(Section, Key, Value);
  WriteConfig();
}

void ConfigManager::Serialize(const std::string& Section, const SectionKeys& keyValuePairs) {
  // Leaves before anything is touched, so an empty map neither creates the section nor causes a
  // write.
  if (keyValuePairs.empty()) {
    Debug(engine::LogLevel::Warning, "<color=yellow>Dictionary is Empty!</color>");
    return;
  }
  // All pairs go in before the single write: ten keys cost one rewrite of the file here, against
  // ten through the overload for one key.
  for (const auto& [key, value] : keyValuePairs) UpdateDictionary(Section, key, value);
  WriteConfig();
}

bool ConfigManager::CreateSection(const std::string& Section) {
  if ((state.ConfigDictionary.count(Section) != 0)) {
    engine::Log::Error("Config Error: the section \"" + Section + "\" already exists");
    return false;
  }
  // Indexing inserts the empty section. It exists in memory only until some later write puts its
  // header in the file.
  state.ConfigDictionary[Section];
  return true;
}

std::optional<std::string> ConfigManager::Deserialize(const std::string& Section, const std::string& Key) {
  const SectionKeys* keys = DeserializeSection(Section);
  if (!keys) return std::nullopt;
  const auto found = keys->find(Key);
  if (found == keys->end()) {
    Debug(engine::LogLevel::Warning, "<color=yellow>No key in this section found</color>");
    return std::nullopt;
  }
  return found->second;
}

const SectionKeys* ConfigManager::DeserializeSection(const std::string& Section) {
  const auto found = state.ConfigDictionary.find(Section);
  if (found == state.ConfigDictionary.end()) {
    Debug(engine::LogLevel::Warning, "<color=yellow>No section with this name found</color>");
    return nullptr;
  }
  // The caller gets the live entry, which lasts only as long as the section stays in the
  // dictionary.
  return &found->second;
}

bool ConfigManager::ContainsSection(const std::string& Section) { return (state.ConfigDictionary.count(Section) != 0); }

bool ConfigManager::ContainsSectionKey(const std::string& Section, const std::string& Key) {
  const auto found = state.ConfigDictionary.find(Section);
  return found != state.ConfigDictionary.end() && found->second.count(Key) != 0;
}

// Zero can mean an existing section without keys or a missing one; only the missing one logs an
// error.
int ConfigManager::GetSectionKeys(const std::string& Section) {
  const auto found = state.ConfigDictionary.find(Section);
  if (found == state.ConfigDictionary.end()) {
    engine::Log::Error("Config Error: no section \"" + Section + "\" to count the keys of");
    return 0;
  }
  return static_cast<int>(found->second.size());
}

void ConfigManager::RemoveSectionKey(const std::string& Section, const std::string& Key) {
  const auto section = state.ConfigDictionary.find(Section);
  if (section == state.ConfigDictionary.end()) {
    engine::Log::Error("Config Error: no section \"" + Section + "\" to remove \"" + Key + "\" from");
    return;
  }
  // An absent key changes nothing, so the file is not rewritten.
  if (section->second.count(Key) == 0) return;
  // The key is known to be present by now, so a count of 1 means it is the last one and the whole
  // section goes.
  const std::size_t count = section->second.size();
  engine::Log::Info("Config: section \"" + Section + "\" has " + std::to_string(count) + " keys");
  // A section without keys would be an empty header in the file.
  if (count == 1) {
    state.ConfigDictionary.erase(Section);
  } else {
    section->second.erase(Key);
  }
  ReplaceValues();
}

void ConfigManager::RemoveSection(const std::string& Section) {
  // Nothing erased means nothing to write.
  if (state.ConfigDictionary.erase(Section) == 0) return;
  ReplaceValues();
}

void ConfigManager::UpdateDictionary(const std::string& Section, const std::string& Key, const std::string& Value) {
  // Creates the section and key if needed. OneLine() turns "a\r\nb" into "a b"; a raw break would
  // put the rest on a line of its own, where a later read could stop.
  state.ConfigDictionary[Section][Key] = OneLine(Value);
}

void ConfigManager::WriteConfig() {
  if (state.fullPath.empty()) {
    engine::Log::Error("Config Error: no settings file is chosen; the change stays in memory only");
    return;
  }
  // The text is built before it is queued, so the write carries a snapshot that later dictionary
  // changes do not alter.
  FileWriteQueue::Write(state.fullPath, WriteConfigText(state.ConfigDictionary, true));
}

void ConfigManager::ReplaceValues() {
  if (state.fullPath.empty()) {
    engine::Log::Error("Config Error: no settings file is chosen; the change stays in memory only");
    return;
  }
  // Unlike WriteConfig(), this blocks until the queued write is done, so a removal has been dealt
  // with on disk when the caller continues.
  FileWriteQueue::Write(state.fullPath, WriteConfigText(state.ConfigDictionary, false)).wait();
}

// Covers the currently chosen file only; writes to other paths may still be queued.
void ConfigManager::WaitForWrites() {
  if (!state.fullPath.empty()) FileWriteQueue::Drain(state.fullPath);
}

void ConfigManager::LogUnreadable(const std::string& Section, const std::string& Key, const std::string& text) {
  engine::Log::Error("Config Error: [" + Section + "] " + Key + " is \"" + text +
                     "\", not a value of the asked kind; the default is used");
}

}  // namespace Corvane::Configuration
