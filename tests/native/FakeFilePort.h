// FakeFilePort: files in memory, for the native tests of what the plug-in
// decides about files. Folders exist where a test makes them; a file may be
// marked read-only; the disk can be full; an operation can be made to fail
// once, and something can be done to the files between two operations (a
// file deleted by someone else while a question is up). Every operation is
// recorded with its path, so a test sees what was asked and in which order.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/FilePort.h"

namespace tandrel::testing {

class FakeFilePort final : public config::FilePort {
 public:
  enum class Op { kRead, kWrite, kRemove, kLook };
  struct Call {
    Op op;
    std::u16string path;
    bool operator==(const Call&) const = default;
  };
  struct File {
    std::string bytes;
    bool readOnly = false;
  };

  // Reasons as a system gives them.
  static constexpr char16_t kNotFound[] = u"The system cannot find the file specified";
  static constexpr char16_t kPathNotFound[] = u"The system cannot find the path specified";
  static constexpr char16_t kDiskFull[] = u"There is not enough space on the disk";

  // folder ends with a separator.
  void MakeFolder(std::u16string folder) { folders_.insert(std::move(folder)); }
  void PutFile(const std::u16string& path, std::string bytes, bool readOnly = false);
  // The bytes of the file at path; none when there is no file.
  std::optional<std::string> BytesAt(const std::u16string& path) const;

  // Writes fail with kDiskFull (the previous file stays).
  void FillDisk() { diskFull_ = true; }
  // The next call of op fails with fault and why.
  void FailNext(Op op, config::FileFault fault, std::u16string why);
  // Runs before the next call of op, once.
  void BeforeNext(Op op, std::function<void(FakeFilePort&)> action);

  const std::vector<Call>& calls() const { return calls_; }

  config::FileResult ReadWhole(std::u16string_view path, std::string& bytes) override;
  config::FileResult WriteAtomically(std::u16string_view path, std::string_view bytes) override;
  config::FileResult Remove(std::u16string_view path) override;
  config::FileResult Look(std::u16string_view path, config::FileState& state) override;

 private:
  // Records the call and runs what was set up for it; a failure set up for
  // it is returned.
  std::optional<config::FileResult> Begin(Op op, std::u16string_view path);
  bool FolderExists(std::u16string_view path) const;

  std::set<std::u16string> folders_;
  std::map<std::u16string, File> files_;
  bool diskFull_ = false;
  std::map<Op, config::FileResult> failures_;
  std::map<Op, std::function<void(FakeFilePort&)>> actions_;
  std::vector<Call> calls_;
};

}  // namespace tandrel::testing
