// Naming, writing and reading the project's route file.
#include "config/ProjectRouteFile.h"

#include "text/Texts.h"

namespace tandrel::config {
namespace {

constexpr std::string_view kOn = "1";
constexpr std::string_view kOff = "0";

}  // namespace

ExtraField MirroringField(bool& mirroringOn) {
  return ExtraField{
      kMirroringKey,
      [&mirroringOn](size_t routeIndex, std::string_view value, text::Message& reason) {
        if (value != kOn && value != kOff) {
          reason = {text::TextId::ActiveNotValid, {{u"value", text::FileText{std::string(value)}}}};
          return false;
        }
        if (routeIndex == 0) mirroringOn = value == kOn;
        return true;
      },
      [&mirroringOn](size_t routeIndex) -> std::optional<std::string> {
        if (routeIndex != 0 || !mirroringOn) return std::nullopt;
        return std::string(kOn);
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

std::string WriteProjectRouteFile(const KeptRoutes& kept, const LabelCodec& codec) {
  bool mirroringOn = kept.mirroringOn;
  const ExtraField field = MirroringField(mirroringOn);
  return WriteRouteFile(kept.routes, codec, std::span(&field, 1));
}

std::optional<ReadFailure> ReadProjectRouteFile(std::string_view bytes, const LabelCodec& codec,
                                                KeptRoutes& kept) {
  bool mirroringOn = false;
  const ExtraField field = MirroringField(mirroringOn);
  ReadResult read = ReadRouteFile(bytes, codec, std::span(&field, 1));
  if (read.failure) return std::move(read.failure);
  kept = {std::move(read.routes), mirroringOn};
  return std::nullopt;
}

}  // namespace tandrel::config
