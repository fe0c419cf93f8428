/*
 * Finds, reads and writes files through POSIX calls. Lookup tries the exact name first and scans
 * the folder only when that fails. RecordFile works at explicit offsets, so its reads and writes
 * share a descriptor but depend on no current position. ReplaceFileAtomically prepares the new
 * content under a temporary name and renames it over the target. Whole-file reads report failure
 * as an empty optional, while record access and replacement throw.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/game_dir.h"
#include "platform/runtime_error.h"

namespace plat {
namespace {

// Folds only A to Z, independent of the locale; bytes of 0x80 and above must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A replaced file keeps its permissions; a new one gets the usual ones.
mode_t ModeFor(const std::string& path) {
  struct stat st {};
  // The mask drops the file type bits that stat returns along with the permissions.
  if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  // The umask can be read only by setting it, so it is put back at once. With a mask of 022 a new
  // file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

[[noreturn]] void ThrowIo(const std::string& what, const std::string& path) {
  throw RuntimeError(RuntimeError::Kind::InputOutput, what + " " + path + ": " + std::strerror(errno));
}

void WriteAll(int fd, const char* data, size_t size, const std::string& path) {
  while (size > 0) {
    // A write may take only part of the data, so the loop moves on by what was accepted; an
    // interrupted call is simply repeated.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ThrowIo("cannot write", path);
    data += n;
    size -= size_t(n);
  }
}

std::string FolderOf(const std::string& path) {
  // "a/b.dat" gives "a", "/b.dat" gives "/", and a bare "b.dat" gives "." so that the result can
  // be opened as a folder.
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> FindFileNoCase(const std::string& dir, const std::string& name) {
  const std::string exact = dir + "/" + name;
  if (IsRegularFile(exact)) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(d)) {
    if (!SameNameIgnoringCase(entry->d_name, name)) continue;
    const std::string candidate = dir + "/" + entry->d_name;
    // A folder or other non-regular entry with a matching name is passed over and the scan goes
    // on. If several files differ only in case, the first one the system lists wins.
    if (IsRegularFile(candidate)) {
      found = candidate;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string GameFilePath(const std::string& name) {
  if (auto found = FindFileNoCase(GameDir(), name)) return *found;
  return GamePath(name);
}

RecordFile::~RecordFile() { Close(); }

bool RecordFile::Open(const std::string& path) {
  // Closing first keeps an earlier descriptor from leaking. It also means that a failed open
  // leaves the object closed, not on its former file.
  Close();
  fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  return fd_ >= 0;
}

void RecordFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

size_t RecordFile::ReadAt(int64_t offset, void* buffer, size_t size) {
  if (fd_ < 0 || offset < 0) throw RuntimeError(RuntimeError::Kind::InputOutput, "read outside the file");
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < size) {
    const ssize_t n = ::pread(fd_, out + done, size - done, off_t(offset + int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowIo("cannot read", "record file");
    // End of file ends the loop early: asking for 20 bytes at offset 90 of a 100-byte file returns
    // 10, and the rest of the buffer is left untouched.
    if (n == 0) break;
    done += size_t(n);
  }
  return done;
}

void RecordFile::WriteAt(int64_t offset, const void* data, size_t size) {
  if (fd_ < 0 || offset < 0) throw RuntimeError(RuntimeError::Kind::InputOutput, "write outside the file");
  size_t done = 0;
  const auto* in = static_cast<const char*>(data);
  while (done < size) {
    const ssize_t n = ::pwrite(fd_, in + done, size - done, off_t(offset + int64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ThrowIo("cannot write", "record file");
    done += size_t(n);
  }
}

int64_t RecordFile::Size() const {
  struct stat st {};
  // A closed file also counts as size 0, so this alone does not tell closed from empty.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return int64_t(st.st_size);
}

std::optional<std::string> ReadFileHead(const std::string& path, size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[65536];
  while (content.size() < max_bytes) {
    // The request is capped by what is still wanted, so the result never exceeds max_bytes, even
    // when that is no multiple of the buffer size.
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, max_bytes - content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, size_t(n));
  }
  ::close(fd);
  return content;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  return ReadFileHead(path, std::numeric_limits<size_t>::max());
}

std::optional<int64_t> FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return int64_t(st.st_size);
}

std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return names;
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(d);
  return names;
}

void ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  // The temporary file sits in the target's own folder because rename cannot replace a file across
  // file systems.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) ThrowIo("cannot create", temp);
  try {
    WriteAll(fd, bytes.data(), bytes.size(), temp);
    // mkstemp creates the file readable by its owner alone, so the mode is set here. The sync must
    // come before the rename, or a crash could leave the new name on incomplete data.
    if (::fchmod(fd, ModeFor(path)) != 0 || ::fsync(fd) != 0) ThrowIo("cannot sync", temp);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    ThrowIo("cannot close", temp);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    ThrowIo("cannot replace", path);
  }
  // The rename itself must reach the disk too.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace plat
