/*
 * Holds one save in static state and moves it between memory and disk. Writing turns the member
 * tree into JSON text, encrypts it if asked, and hands it to an atomic write or to the file's
 * queue. Reading goes the other way and keeps the checked text, which is parsed into a tree only
 * when a caller asks for it. Callers clear the tree before building the next save, since adding a
 * name twice is refused. The static state has no lock here, so calls must not overlap across
 * threads; queued writes carry copies of what they need.
 */
#include "persistence/Corvane/JsonManager/JsonManager.h"

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/Corvane/Helper/Text.h"
#include "persistence/Corvane/JsonManager/Cipher.h"
#include "persistence/SaveLoadScriptable.h"

namespace Corvane::JsonManager {

namespace {
constexpr int kIndent = 2;

CipherResult Decrypt(const std::string& key, const std::string& text) {
  const std::optional<std::string> bytes = Base64Decode(text);
  if (!bytes) return {std::nullopt, "the text is not Base64"};
  CipherResult plain = AesCbcDecrypt(key, *bytes);
  // A wrong key can pass the padding check by chance, about once in 256 tries, and leave random
  // bytes; this test catches nearly all of those.
  if (plain.value && !Helper::IsUtf8(*plain.value)) return {std::nullopt, "the decrypted text is not UTF-8"};
  return plain;
}

// The future is ready at once, so a caller can wait on a refused save just as on a real write.
std::shared_future<bool> Failed() {
  std::promise<bool> result;
  result.set_value(false);
  return result.get_future().share();
}

// With the error code, a path that cannot be examined counts as missing instead of throwing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void LoadRefused(const std::string& path, const std::string& why) {
  engine::Log::Error("Save file " + path + " " + why + "; nothing was loaded");
}

// Checks a JSON text and counts its values, stopping once there are too many.
class ValueCounter : public nlohmann::json_sax<JsonObject> {
 public:
  bool tooMany() const { return count_ > JsonManager::kMostValues; }

  bool null() override { return Counted(); }
  bool boolean(bool) override { return Counted(); }
  bool number_integer(number_integer_t) override { return Counted(); }
  bool number_unsigned(number_unsigned_t) override { return Counted(); }
  bool number_float(number_float_t, const string_t&) override { return Counted(); }
  bool string(string_t&) override { return Counted(); }
  bool binary(binary_t&) override { return Counted(); }
  bool start_object(std::size_t) override { return Counted(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return Counted(); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  // Returning false stops the parser, here at value 1048577. Containers count and keys do not:
  // {"a":[1,2]} counts 4.
  bool Counted() { return ++count_ <= JsonManager::kMostValues; }
  std::size_t count_ = 0;
};

// Why `text` is no save to load, or "" when it is one.
std::string JsonProblem(const std::string& text) {
  ValueCounter counter;
  // Streams the text without building a tree, so a save with too many values is refused before
  // memory is spent on it. Exceeding the count also ends the parse with false, so the count is
  // asked next to tell the two causes apart.
  if (JsonObject::sax_parse(text, &counter)) return {};
  if (counter.tooMany()) return "holds more than " + std::to_string(JsonManager::kMostValues) + " values";
  return "is not valid JSON";
}
}  // namespace

void JsonManager::Settings(const SaveLoadScriptable& settings, bool debug) {
  cipherKey = settings.cipherKey;
  enableEncryption = settings.enableEncryption;
  UseFolder(GetFilePath(settings.filePath));
  enableDebug = debug;
  // Marks the folder as chosen, so saves by bare name stop selecting the saves folder themselves.
  pathSet = true;
}

// Each result ends in '/', because names are simply appended to it. A value outside the enum gets
// the saves folder.
std::string JsonManager::GetFilePath(FilePath Filepath) {
  const engine::AppPaths folders = ApplicationFolders();
  switch (Filepath) {
    case FilePath::GameDataPath: return folders.data.string() + "/Data/";
    case FilePath::GameSavesPath: return folders.data.string() + "/Data/SavedGame/";
    case FilePath::DocumentsPath: return folders.documents.string() + "/SavedGame/";
  }
  return folders.data.string() + "/Data/SavedGame/";
}

std::string JsonManager::WithExtension(const std::string& filename) {
  // Any dot counts as an extension: "slot1" becomes "slot1.sav", while "slot.1" stays as it is.
  return filename.find('.') == std::string::npos ? filename + kExtension : filename;
}

std::string JsonManager::CheckFilename(const std::string& filename) { return folderPath + WithExtension(filename); }

// The text last read goes too, so parsing it afterwards gives a discarded value until another file
// is read.
void JsonManager::ClearArray() {
  DimensionalArray = JsonObject::object();
  jsonString.clear();
}

bool JsonManager::UpdateArray(const std::string& Key, JsonObject Value) {
  // Assigning through [] would silently overwrite a member, so the name is looked up first and the
  // earlier value stays.
  if (DimensionalArray.contains(Key)) {
    engine::Log::Error("Save store: the member \"" + Key + "\" is already in the save; the save was not built");
    return false;
  }
  DimensionalArray[Key] = std::move(Value);
  return true;
}

// Must run before the name is joined to a folder, since the join itself checks nothing.
bool JsonManager::AcceptName(const std::string& filename, const char* operation) {
  if (engine::IsPlainFileName(filename)) return true;
  engine::Log::Error(std::string("Save store: refused to ") + operation + " \"" + filename +
                     "\": only a plain file name is allowed (no folder, no \"..\")");
  return false;
}

std::optional<std::string> JsonManager::FileText() {
  std::string text;
  try {
    // dump throws when a string in the tree is not valid UTF-8. Catching it here ends the save
    // before the old file is touched.
    text = DimensionalArray.dump(kIndent);
  } catch (const JsonObject::exception& error) {
    engine::Log::Error(std::string("Save store: the save was not written, its data cannot be written as JSON: ") +
                       error.what());
    return std::nullopt;
  }
  if (!enableEncryption) return text;
  return EncryptData(text);
}

void JsonManager::AfterWrite(const std::string& path, bool isHidden, bool debug) {
  std::error_code ec;
  // Without a hidden attribute here, a hidden save is one only its owner can open.
  if (isHidden && Exists(path)) {
    // Replace sets exactly these two bits, which drops group and other access. It has to follow
    // each write, because a rename puts a new file in place.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
  }
  if (debug) engine::Log::Info("<color=green>Game Saved: </color> " + path);
}

bool JsonManager::SerializeJsonData(const std::string& filename, bool isHidden) {
  if (!pathSet) UseFolder(GetFilePath(FilePath::GameSavesPath));
  return WriteSave(filename, isHidden);
}

bool JsonManager::SerializeJsonData(FilePath filePath, const std::string& filename, bool isHidden) {
  UseFolder(GetFilePath(filePath));
  return WriteSave(filename, isHidden);
}

void JsonManager::UseFolder(const std::string& folder) {
  // Staying in the same folder skips the clean-up, so repeated saves do not repeat it.
  if (folder == folderPath) return;
  folderPath = folder;
  engine::RemoveStaleTemporaries(folderPath);
}

bool JsonManager::WriteSave(const std::string& filename, bool isHidden) {
  if (!AcceptName(filename, "write")) return false;
  // The text is made before `fullPath` changes, so data that cannot be written leaves both the
  // path and the old file alone.
  const std::optional<std::string> text = FileText();
  if (!text) return false;
  fullPath = CheckFilename(filename);
  FileWriteQueue::Drain(fullPath);  // an older queued save must not land after this one
  if (!engine::WriteFileAtomic(fullPath, *text)) return false;
  AfterWrite(fullPath, isHidden, enableDebug);
  return true;
}

std::shared_future<bool> JsonManager::SerializeJsonDataAsync(const std::string& filename, bool isHidden) {
  if (!pathSet) UseFolder(GetFilePath(FilePath::GameSavesPath));
  return QueueSave(folderPath, filename, isHidden);
}

std::shared_future<bool> JsonManager::SerializeJsonDataAsync(FilePath filePath, const std::string& filename,
                                                             bool isHidden) {
  return QueueSave(GetFilePath(filePath), filename, isHidden);
}

std::shared_future<bool> JsonManager::QueueSave(const std::string& folder, const std::string& filename, bool isHidden) {
  if (!AcceptName(filename, "write")) return Failed();
  std::optional<std::string> text = FileText();
  if (!text) return Failed();
  fullPath = folder + WithExtension(filename);
  // Copies for the callback, which runs once the queue has done the write, when the static fields
  // may already belong to another save.
  const std::string path = fullPath;
  const bool debug = enableDebug;
  return FileWriteQueue::Write(path, std::move(*text), [path, isHidden, debug](bool written) {
    if (written) AfterWrite(path, isHidden, debug);
  });
}

void JsonManager::WaitForWrites() { FileWriteQueue::DrainAll(); }

bool JsonManager::DeserializeData(const std::string& filename) {
  if (!AcceptName(filename, "read")) return false;
  if (folderPath.empty()) UseFolder(GetFilePath(FilePath::GameSavesPath));
  return ReadInto(CheckFilename(filename));
}

bool JsonManager::DeserializeData(FilePath filePath, const std::string& filename) {
  if (!AcceptName(filename, "read")) return false;
  return ReadInto(GetFilePath(filePath) + WithExtension(filename));
}

bool JsonManager::DeserializeData(const std::filesystem::directory_entry& file) {
  // A listed entry brings its whole path, so no folder or extension is added.
  return ReadInto(file.path().string());
}

bool JsonManager::ReadInto(const std::string& path) {
  // Set first, because the reader called below takes the path from this field. It stays changed
  // even when the read fails.
  fullPath = path;
  FileWriteQueue::Drain(fullPath);  // read what was last asked to be written
  if (!Exists(fullPath)) {
    engine::Log::Error("File (" + fullPath + ") does not exist!");
    return false;
  }
  std::optional<std::string> text = DeserializeJsonData();
  if (!text) return false;
  // Replaced only after all the checks have passed, so a failed read keeps the earlier text.
  jsonString = std::move(*text);
  return true;
}

std::optional<std::string> JsonManager::DeserializeJsonData() {
  // Tested here as well, because this method can be called directly with whatever path was last
  // used.
  if (!Exists(fullPath)) {
    if (enableDebug) engine::Log::Warning("<color=red>File does not exist: </color> " + fullPath);
    return std::nullopt;
  }
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(fullPath, ec);
  // Asking the size first keeps a huge file out of memory. If the size cannot be had, the read
  // goes on and reports its own failure.
  if (!ec && size > engine::kLargestStoreFile) {
    LoadRefused(fullPath, "is " + std::to_string(size) + " bytes, more than the " +
                              std::to_string(engine::kLargestStoreFile >> 20) + " MiB a save may have");
    return std::nullopt;
  }
  const std::optional<std::string> file = engine::ReadFile(fullPath);
  if (!file) {
    LoadRefused(fullPath, "cannot be read");
    return std::nullopt;
  }
  // The mark goes before decryption, since its bytes are not Base64 and would fail the decode.
  std::string text(Helper::WithoutByteOrderMark(*file));
  if (enableEncryption) {
    CipherResult plain = Decrypt(cipherKey, text);
    if (!plain.value) {
      LoadRefused(fullPath, "cannot be decrypted (" + plain.error + ")");
      return std::nullopt;
    }
    text = std::move(*plain.value);
  } else if (!Helper::IsUtf8(text)) {
    LoadRefused(fullPath, "is not UTF-8 text");
    return std::nullopt;
  }
  // Both kinds of file pass through here as plain text, so whatever is returned has been parsed
  // once to its end.
  if (const std::string problem = JsonProblem(text); !problem.empty()) {
    LoadRefused(fullPath, problem);
    return std::nullopt;
  }
  if (enableDebug) engine::Log::Info("<color=green>Json string readed successfully</color>");
  return text;
}

JsonObject JsonManager::Json() { return Json(jsonString); }

JsonObject JsonManager::Json(const std::string& text) {
  // The last argument turns exceptions off, so broken text yields a discarded value that callers
  // must test for.
  JsonObject tree = JsonObject::parse(text, nullptr, false);
  if (tree.is_discarded()) engine::Log::Error("Save store: the text is not valid JSON: " + Helper::Excerpt(text));
  return tree;
}

void JsonManager::LogConversionError(const std::exception& error) {
  engine::Log::Error(std::string("Save store: the JSON does not convert: ") + error.what());
}

std::optional<std::string> JsonManager::EncryptData(const std::string& toEncrypt) {
  CipherResult sealed = AesCbcEncrypt(cipherKey, toEncrypt);
  // A key of 20 bytes, for example, ends here with nothing, and the save is then refused rather
  // than written as plain text.
  if (!sealed.value) {
    engine::Log::Error("Save store: encryption refused: " + sealed.error);
    return std::nullopt;
  }
  return Base64Encode(*sealed.value);
}

// Uses the current key and leaves `jsonString` alone. Unlike reading a file, it does not check
// that the result is JSON.
std::optional<std::string> JsonManager::DecryptString(const std::string& toDecrypt) {
  CipherResult plain = Decrypt(cipherKey, toDecrypt);
  if (!plain.value) engine::Log::Error("Save store: decryption failed: " + plain.error);
  return std::move(plain.value);
}

}  // namespace Corvane::JsonManager
