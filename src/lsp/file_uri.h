// file: URIs of the editor's documents, to and from paths of this machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sirvane {

// The absolute path of a "file://" URI, percent escapes decoded; nullopt for any other URI.
std::optional<std::filesystem::path> PathOfUri(std::string_view uri);

// The "file://" URI of an absolute path, with the characters URIs reserve escaped.
std::string UriOfPath(const std::filesystem::path& path);

}  // namespace sirvane
