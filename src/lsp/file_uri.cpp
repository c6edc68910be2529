/*
 * Converts between file URIs and paths byte by byte, decoding percent escapes one way and writing
 * them the other.
 */
#include "lsp/file_uri.h"

#include <cstdio>

namespace sirvane {

namespace {

constexpr std::string_view kFileScheme = "file://";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool KeptAsItIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::optional<std::filesystem::path> PathOfUri(std::string_view uri) {
  if (uri.substr(0, kFileScheme.size()) != kFileScheme) return std::nullopt;
  std::string_view rest = uri.substr(kFileScheme.size());
  if (rest.substr(0, 9) == "localhost") rest.remove_prefix(9);
  // A host other than localhost leaves something before the first slash and is refused.
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    // "%20" gives 2 * 16 + 0 = 32, a space; a percent sign without two hex digits stays as
    // written. An escaped "?" or "#" does not end the path, since the test below sees the raw
    // characters.
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 && HexDigit(rest[i + 2]) >= 0) {
      path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
      i += 2;
    } else if (rest[i] == '?' || rest[i] == '#') {
      break;
    } else {
      path += rest[i];
    }
  }
  // A zero byte, from "%00", would cut the name short in system calls.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(path).lexically_normal();
}

std::string UriOfPath(const std::filesystem::path& path) {
  std::string uri(kFileScheme);
  // The bytes are unsigned so that one above 127 prints as two hex digits, which with the percent
  // sign and the closing zero fill the four characters.
  for (const unsigned char c : path.string()) {
    if (KeptAsItIs(c)) {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace sirvane
