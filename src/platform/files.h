#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The file in `dir` whose name equals `name` ignoring ASCII case (the game's
// names mix cases); an exact match wins. None when there is no such file.
std::optional<std::string> FindFileNoCase(const std::string& dir, const std::string& name);

// The path of a game file in GameDir: an existing file matched ignoring case,
// else GameDir joined with the name as given (for a file about to be created).
std::string GameFilePath(const std::string& name);

// A file of fixed-size records open for reading and writing, with 64-bit
// offsets. I/O errors throw RuntimeError (the run time's error); reading past
// the end is not an error and yields fewer bytes.
class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file read-write; false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Reads up to `size` bytes at `offset`; returns how many there were.
  size_t ReadAt(int64_t offset, void* buffer, size_t size);
  // Writes all `size` bytes at `offset`, extending the file when needed.
  void WriteAt(int64_t offset, const void* data, size_t size);
  int64_t Size() const;

 private:
  int fd_ = -1;
};

// The whole content of a file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// The first `max_bytes` bytes of a file (all of a shorter one); none when it cannot be read.
std::optional<std::string> ReadFileHead(const std::string& path, size_t max_bytes);
// The size of a regular file; none when there is no such file.
std::optional<int64_t> FileSize(const std::string& path);
// The names of the entries of a folder ("." and ".." left out); empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& dir);

// Replaces `path` with `bytes` so that a reader sees the old file or the new
// one, never a part: a temporary file beside it, written, synced, renamed over
// it, and the folder synced. Throws RuntimeError when any step fails.
void ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Deletes a file; false when it did not exist or could not be deleted.
bool RemoveFile(const std::string& path);

}  // namespace plat
