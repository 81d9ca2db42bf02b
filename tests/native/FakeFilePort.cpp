// Files in memory for the native tests.
#include "tests/native/FakeFilePort.h"

#include <utility>

namespace tandrel::testing {

using config::FileFault;
using config::FileResult;
using config::FileState;

void FakeFilePort::PutFile(const std::u16string& path, std::string bytes, bool readOnly) {
  files_[path] = File{std::move(bytes), readOnly};
}

std::optional<std::string> FakeFilePort::BytesAt(const std::u16string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return found->second.bytes;
}

void FakeFilePort::FailNext(Op op, FileFault fault, std::u16string why) {
  failures_[op] = FileResult{fault, std::move(why)};
}

void FakeFilePort::BeforeNext(Op op, std::function<void(FakeFilePort&)> action) {
  actions_[op] = std::move(action);
}

std::optional<FileResult> FakeFilePort::Begin(Op op, std::u16string_view path) {
  calls_.push_back({op, std::u16string(path)});
  if (const auto action = actions_.find(op); action != actions_.end()) {
    const auto run = std::move(action->second);
    actions_.erase(action);
    run(*this);
  }
  if (const auto failure = failures_.find(op); failure != failures_.end()) {
    FileResult result = std::move(failure->second);
    failures_.erase(failure);
    return result;
  }
  return std::nullopt;
}

bool FakeFilePort::FolderExists(std::u16string_view path) const {
  const size_t slash = path.find_last_of(u"\\/");
  return slash != std::u16string_view::npos &&
         folders_.contains(std::u16string(path.substr(0, slash + 1)));
}

FileResult FakeFilePort::ReadWhole(std::u16string_view path, std::string& bytes) {
  if (auto failure = Begin(Op::kRead, path)) return *failure;
  const auto found = files_.find(std::u16string(path));
  if (found == files_.end()) {
    return {FileFault::kMissing, FolderExists(path) ? kNotFound : kPathNotFound};
  }
  bytes = found->second.bytes;
  return {};
}

FileResult FakeFilePort::WriteAtomically(std::u16string_view path, std::string_view bytes) {
  if (auto failure = Begin(Op::kWrite, path)) return *failure;
  if (!FolderExists(path)) return {FileFault::kMissing, kPathNotFound};
  if (diskFull_) return {FileFault::kOther, kDiskFull};
  // A read-only file is replaced: the port replaces what the system lets it
  // (Wine does); refusing one is the caller's.
  files_[std::u16string(path)].bytes = bytes;
  return {};
}

FileResult FakeFilePort::Remove(std::u16string_view path) {
  if (auto failure = Begin(Op::kRemove, path)) return *failure;
  if (files_.erase(std::u16string(path)) == 0) {
    return {FileFault::kMissing, FolderExists(path) ? kNotFound : kPathNotFound};
  }
  return {};
}

FileResult FakeFilePort::Look(std::u16string_view path, FileState& state) {
  state = FileState::kMissing;
  if (auto failure = Begin(Op::kLook, path)) return *failure;
  const auto found = files_.find(std::u16string(path));
  if (found != files_.end()) {
    state = found->second.readOnly ? FileState::kReadOnly : FileState::kWritable;
  }
  return {};
}

}  // namespace tandrel::testing
