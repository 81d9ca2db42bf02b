// The file's bytes by std::filesystem and std::ifstream, read in pieces up to
// the limit; its routes by the plug-in's reader.
#include "RouteFileInput.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Latin1Codec.h"
#include "RouteFile.h"
#include "RouteText.h"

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
  config::ReadResult read = config::ReadRouteFile(bytes, config::Latin1Codec());
  if (read.failure) {
    // The reason quotes the file's own bytes: printable, as the labels are.
    return LoadedRoutes{{}, "the routes were not loaded: line " + std::to_string(read.failure->line) + " of " +
                                PrintableName(path) + ": " + PrintableFileText(read.failure->reason)};
  }
  return LoadedRoutes{std::move(read.routes), {}};
}

LoadedRoutes LoadRoutes(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    return NotLoadedFrom(path, "there is no such file");
  }
  if (error) {
    return NotLoadedFrom(path, error.message());
  }
  if (status.type() == fs::file_type::directory) {
    return NotLoadedFrom(path, "it is a folder, not a route file");
  }
  if (status.type() == fs::file_type::regular) {
    const uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
      return NotLoadedFrom(path, TooLarge());
    }
  }
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    return NotLoadedFrom(path, SystemReason(errno, "it cannot be opened"));
  }
  std::string bytes;
  std::string piece(kPieceBytes, '\0');
  while (file) {
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    bytes.append(piece.data(), static_cast<size_t>(file.gcount()));
    if (bytes.size() > kMaxFileBytes) {
      return NotLoadedFrom(path, TooLarge());
    }
  }
  if (file.bad()) {
    return NotLoadedFrom(path, SystemReason(errno, "it cannot be read"));
  }
  return ReadRoutes(bytes, path);
}

}  // namespace tandrel::routes
