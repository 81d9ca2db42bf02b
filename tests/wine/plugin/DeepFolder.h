// DeepFolder: a folder under the temporary folder whose path is longer than
// MAX_PATH, made through the "\\?\" prefix that lifts the limit, and removed
// with every file in it when the object goes.
#pragma once

#include <string>
#include <vector>

namespace tandrel::testing {

class DeepFolder {
 public:
  DeepFolder();
  ~DeepFolder();
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // Whether every folder on the way was made.
  bool made() const { return made_; }
  // The deepest folder, ending with a separator, without the prefix.
  const std::wstring& path() const { return folders_.back(); }
  // path with the prefix that lifts MAX_PATH, for the test's own file calls.
  static std::wstring Extended(const std::wstring& path);
  // The names of the files (not folders) in the deepest folder.
  std::vector<std::wstring> FileNames() const;

 private:
  std::vector<std::wstring> folders_;  // outermost first
  bool made_ = false;
};

}  // namespace tandrel::testing
