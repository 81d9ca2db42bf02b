// Naming, writing and reading the project's route file.
#include "config/ProjectRouteFile.h"

#include "text/Texts.h"

namespace tandrel::config {

ExtraField MirroringField(bool& mirroringOn) {
  return ExtraField{
      kMirroringKey,
      [&mirroringOn](size_t routeIndex, std::string_view value, text::Message& reason) {
        constexpr std::string_view kOn = "1";
        constexpr std::string_view kOff = "0";
        if (value != kOn && value != kOff) {
          reason = {text::TextId::ActiveNotValid, {{u"value", text::FileText{std::string(value)}}}};
          return false;
        }
        if (routeIndex == 0) mirroringOn = value == kOn;
        return true;
      }};
}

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
  return WriteRouteFile(kept.routes, codec, [&kept](size_t routeIndex) {
    return routeIndex == 0 && kept.mirroringOn ? std::string(kMirroringOnField) : std::string();
  });
}

ProjectReadResult ReadProjectRouteFile(std::string_view bytes, const LabelCodec& codec) {
  bool mirroringOn = false;
  const ExtraField field = MirroringField(mirroringOn);
  ProjectReadResult result{ReadRouteFile(bytes, codec, std::span(&field, 1)), false};
  result.mirroringOn = !result.read.failure && mirroringOn;
  return result;
}

}  // namespace tandrel::config
