// FilePort: the plug-in's only way to files. Everything it does with them
// (a route file loaded or saved, the project's route file read, replaced or
// deleted) goes through these few operations, so that what it decides about
// files (RouteFileStore.h) is portable and tested against a fake that fails
// on demand. Paths are the user's and the host's text, of any length; the
// implementation makes them usable. Nothing is thrown: each operation says
// how it went.
#pragma once

#include <string>
#include <string_view>

namespace tandrel::config {

// How a file operation failed; the decisions depend on it.
enum class FileFault {
  kNone,
  kMissing,  // the file, or a folder on its way, is not there
  kOther,    // anything else: access refused, disk full, file held open, ...
};

struct FileResult {
  FileFault fault = FileFault::kNone;
  std::u16string why;  // the system's reason, without its final full stop

  bool ok() const { return fault == FileFault::kNone; }
};

// What is at a path.
enum class FileState {
  kMissing,   // nothing (or a folder on its way is not there)
  kWritable,  // a file that may be replaced or removed
  kReadOnly,  // a file marked read-only
};

class FilePort {
 public:
  virtual ~FilePort() = default;

  // The file's whole content into bytes.
  virtual FileResult ReadWhole(std::u16string_view path, std::string& bytes) = 0;
  // Writes bytes to a new file beside path and puts it in path's place in
  // one step: afterwards path holds either what it held or all of bytes. On
  // failure the previous file is as it was and no new file is left.
  virtual FileResult WriteAtomically(std::u16string_view path, std::string_view bytes) = 0;
  // Deletes the file at path; kMissing when there is none.
  virtual FileResult Remove(std::u16string_view path) = 0;
  // Whether a file is at path, and whether it is read-only; fails only when
  // the system cannot tell (the folder's access refused, say).
  virtual FileResult Look(std::u16string_view path, FileState& state) = 0;
};

}  // namespace tandrel::config
