// Files: the driver's plain file operations on the folder its route files
// and projects go to.
#pragma once

#include <string>
#include <vector>

namespace tandrel::random_ops {

bool Exists(const std::wstring& path);
// Replaces the file at path with bytes; false when it cannot.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The whole file at path; false when it cannot be read.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);
// The names of the files in folder (ending in a separator) that match pattern.
std::vector<std::wstring> Matching(const std::wstring& folder, const wchar_t* pattern);
void DeleteMatching(const std::wstring& folder, const wchar_t* pattern);

}  // namespace tandrel::random_ops
