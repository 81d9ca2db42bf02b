// Route files on disk: replaced, deleted, saved and loaded.
#include "config/RouteFileStore.h"

#include <span>
#include <utility>

#include "config/ProjectRouteFile.h"
#include "config/RouteFile.h"
#include "text/Message.h"
#include "text/Texts.h"

namespace tandrel::config {
namespace {

using text::TextId;

FileResult Refused(TextId why) { return {FileFault::kOther, std::u16string(text::Text(why))}; }

}  // namespace

FileResult ReplaceRouteFile(FilePort& files, std::u16string_view path, std::string_view bytes) {
  if (bytes.empty()) return Refused(TextId::TooManyRoutes);
  FileState state = FileState::kMissing;
  if (FileResult looked = files.Look(path, state); !looked.ok()) return looked;
  if (state == FileState::kReadOnly) return Refused(TextId::FileReadOnly);
  return files.WriteAtomically(path, bytes);
}

FileResult DeleteRouteFile(FilePort& files, std::u16string_view path) {
  FileState state = FileState::kMissing;
  if (FileResult looked = files.Look(path, state); !looked.ok()) return looked;
  if (state == FileState::kMissing) return {};
  if (state == FileState::kReadOnly) return Refused(TextId::FileReadOnly);
  FileResult removed = files.Remove(path);
  if (removed.fault == FileFault::kMissing) return {};  // gone since it was looked at
  return removed;
}

std::u16string SaveRoutes(FilePort& files, std::u16string_view path,
                          const std::vector<RouteEntry>& routes, const LabelCodec& codec) {
  const FileResult saved = ReplaceRouteFile(files, path, WriteRouteFile(routes, codec));
  return saved.ok() ? std::u16string(text::Text(TextId::SettingsSaved))
                    : SaveFailedMessage(path, saved.why);
}

SaveAnswer SaveRoutesAsking(FilePort& files, std::u16string_view path,
                            const std::vector<RouteEntry>& routes, const LabelCodec& codec,
                            const std::function<bool(const std::u16string&)>& replace) {
  FileState state = FileState::kMissing;
  if (files.Look(path, state).ok() && state != FileState::kMissing &&
      !replace(text::Format(TextId::ReplaceFileQuestion, {{u"path", path}}))) {
    return {};
  }
  const FileResult saved = ReplaceRouteFile(files, path, WriteRouteFile(routes, codec));
  if (!saved.ok()) return {false, SaveFailedMessage(path, saved.why)};
  return {true, std::u16string(text::Text(TextId::SettingsSaved))};
}

LoadedRoutes LoadRoutes(FilePort& files, std::u16string_view path, const LabelCodec& codec) {
  std::string bytes;
  if (const FileResult read = files.ReadWhole(path, bytes); !read.ok()) {
    return {std::nullopt, ReadFailedMessage(path, read.why)};
  }
  // A project's route file loads too; its switch field changes nothing here.
  bool mirroringOn = false;
  const ExtraField switchField = MirroringField(mirroringOn);
  ReadResult read = ReadRouteFile(bytes, codec, std::span(&switchField, 1));
  if (read.failure) {
    return {std::nullopt,
            BadFileMessage(path, read.failure->line, text::Render(read.failure->reason))};
  }
  return {std::move(read.routes), {}};
}

std::u16string SaveFailedMessage(std::u16string_view path, std::u16string_view why) {
  return text::Format(TextId::RoutesNotSaved, {{u"path", path}, {u"why", why}});
}

std::u16string ReadFailedMessage(std::u16string_view path, std::u16string_view why) {
  return text::Format(TextId::RoutesNotLoadedFrom, {{u"path", path}, {u"why", why}});
}

std::u16string BadFileMessage(std::u16string_view path, int line, std::u16string_view reason) {
  return text::Format(TextId::RoutesNotLoadedAtLine,
                      {{u"line", line}, {u"path", path}, {u"reason", reason}});
}

}  // namespace tandrel::config
