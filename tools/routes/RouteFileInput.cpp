// The file's bytes by std::filesystem and std::ifstream, read in pieces up to
// the limit; its routes by the plug-in's reader.
#include "tools/routes/RouteFileInput.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/Latin1Codec.h"
#include "config/ProjectRouteFile.h"
#include "config/RouteFile.h"
#include "tools/routes/RouteText.h"

namespace tandrel::routes {
namespace {

constexpr size_t kPieceBytes = size_t{1} << 16;

LoadedRoutes NotLoadedFrom(std::string_view path, const std::string& why) {
  return LoadedRoutes{{}, "the routes were not loaded from " + PrintableName(path) + ": " + why};
}

std::string TooLarge() {
  return "the file is larger than " + std::to_string(kMaxFileBytes >> 20) +
         " MiB, far more than any route file holds";
}

std::string SystemReason(int error, const char* fallback) {
  return error != 0 ? std::generic_category().message(error) : std::string(fallback);
}

}  // namespace

LoadedRoutes ReadRoutes(std::string_view bytes, std::string_view path) {
  // A host project's route file reads too; its switch field changes nothing here.
  bool mirroringOn = false;
  const config::ExtraField switchField = config::MirroringField(mirroringOn);
  config::ReadResult read =
      config::ReadRouteFile(bytes, config::Latin1Codec(), std::span(&switchField, 1));
  if (read.failure) {
    // The reason quotes the file's own text: printable, as the labels are.
    return LoadedRoutes{{},
                        "the routes were not loaded: line " + std::to_string(read.failure->line) +
                            " of " + PrintableName(path) + ": " +
                            EnglishText(read.failure->reason)};
  }
  return LoadedRoutes{std::move(read.routes), {}};
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    why = "there is no such file";
    return false;
  }
  if (error) {
    why = error.message();
    return false;
  }
  if (status.type() == fs::file_type::directory) {
    why = "it is a folder, not a file";
    return false;
  }
  if (status.type() == fs::file_type::regular) {
    const uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
      why = TooLarge();
      return false;
    }
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    why = SystemReason(errno, "it cannot be opened");
    return false;
  }
  bytes.clear();
  std::string piece(kPieceBytes, '\0');
  while (file) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    bytes.append(piece.data(), static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxFileBytes) {
      why = TooLarge();
      return false;
    }
  }
  if (file.bad()) {
    why = SystemReason(errno, "it cannot be read");
    return false;
  }
  return true;
}

LoadedRoutes LoadRoutes(const std::string& path) {
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, why)) {
    return NotLoadedFrom(
        path, why == "it is a folder, not a file" ? "it is a folder, not a route file" : why);
  }
  return ReadRoutes(bytes, path);
}

bool ReplaceFileWith(const std::string& path, std::string_view bytes, std::string& why) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path scratch = target;
  scratch += ".tandrel-routes-new";
  {
    errno = 0;
    std::ofstream file(scratch, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
      why = SystemReason(errno, "it cannot be created");
      return false;
    }
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      why = SystemReason(errno, "it cannot be written");
      std::error_code ignored;
      fs::remove(scratch, ignored);
      return false;
    }
  }
  std::error_code error;
  fs::rename(scratch, target, error);
  if (error) {
    why = error.message();
    fs::remove(scratch, error);
    return false;
  }
  return true;
}

}  // namespace tandrel::routes
