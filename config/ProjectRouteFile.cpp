// Naming, writing and reading the project's route file.
#include "ProjectRouteFile.h"

namespace tandrel::config {
namespace {

constexpr char kFieldSeparator = ',';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
// The fields of a route line that every reader knows; later ones are extras.
constexpr size_t kRouteFields = 6;

// The line starting at begin, without its line end (LF, or CR LF).
std::string_view LineAt(std::string_view bytes, size_t begin) {
  if (begin >= bytes.size()) return {};
  const size_t end = bytes.find(kLineFeed, begin);
  std::string_view line = bytes.substr(begin, end == std::string_view::npos ? std::string_view::npos
                                                                             : end - begin);
  if (!line.empty() && line.back() == kCarriageReturn) line.remove_suffix(1);
  return line;
}

bool HasExtraField(std::string_view line, std::string_view wanted) {
  size_t field = 0;
  size_t begin = 0;
  while (true) {
    const size_t comma = line.find(kFieldSeparator, begin);
    const std::string_view text = line.substr(begin, comma == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : comma - begin);
    if (field >= kRouteFields && text == wanted) return true;
    if (comma == std::string_view::npos) return false;
    begin = comma + 1;
    ++field;
  }
}

}  // namespace

std::optional<std::u16string> ProjectRouteFilePath(std::u16string_view name,
                                                   std::u16string_view baseFilename) {
  if (name.empty() || baseFilename.size() <= name.size() || !baseFilename.ends_with(name)) {
    return std::nullopt;
  }
  std::u16string path(baseFilename.substr(0, baseFilename.size() - name.size()));
  // The extension is the name's last dot on; a leading dot alone starts a name.
  const size_t dot = name.rfind(u'.');
  const size_t separator = name.find_last_of(u"\\/");
  const bool hasExtension = dot != std::u16string_view::npos && dot > 0 &&
                            (separator == std::u16string_view::npos || dot > separator + 1);
  path.append(hasExtension ? name.substr(0, dot) : name);
  path.append(kRouteFileExtension);
  return path;
}

std::string WriteProjectRouteFile(const ProjectRoutesFile& kept, const LabelCodec& codec) {
  std::string bytes = WriteRouteFile(kept.routes, codec);
  if (bytes.empty() || !kept.mirroringOn) return bytes;
  // The first route's line ends at the second CR LF.
  const size_t firstLineEnd = bytes.find(kLineFeed);
  const size_t routeLineEnd = bytes.find(kLineFeed, firstLineEnd + 1);
  std::string field(1, kFieldSeparator);
  field.append(kMirroringOnField);
  bytes.insert(routeLineEnd - 1, field);  // before its CR
  return bytes;
}

ProjectReadResult ReadProjectRouteFile(std::string_view bytes, const LabelCodec& codec) {
  ProjectReadResult result{ReadRouteFile(bytes, codec), false};
  if (result.read.failure) return result;
  const size_t firstLineEnd = bytes.find(kLineFeed);
  if (firstLineEnd != std::string_view::npos) {
    result.mirroringOn = HasExtraField(LineAt(bytes, firstLineEnd + 1), kMirroringOnField);
  }
  return result;
}

}  // namespace tandrel::config
