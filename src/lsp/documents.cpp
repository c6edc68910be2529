/*
 * Keeps the texts of the open scripts by URI; opening and changing both pass through one step that
 * applies the size limit and numbers the revision.
 */
#include "lsp/documents.h"

#include "language/keywords.h"
#include "language/script_loader.h"

namespace sirvane {

bool IsShowScriptPath(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (EqualsIgnoringCase(name, kMenuScript)) return true;
  return name.size() > kScriptExtension.size() &&
         EqualsIgnoringCase(std::string_view(name).substr(name.size() - kScriptExtension.size()), kScriptExtension);
}

const Document* Documents::Find(std::string_view uri) const {
  const auto found = open_.find(uri);
  return found == open_.end() ? nullptr : &found->second;
}

Document& Documents::Open(std::string uri, std::filesystem::path path, std::string text, int64_t version) {
  // The key is copied here, before uri is moved from below; opening a URI twice overwrites its
  // entry.
  Document& d = open_[uri];
  d.uri = std::move(uri);
  d.path = std::move(path);
  Take(d, std::move(text), version);
  return d;
}

Document* Documents::Change(std::string_view uri, std::string text, int64_t version) {
  const auto found = open_.find(uri);
  if (found == open_.end()) return nullptr;
  Take(found->second, std::move(text), version);
  return &found->second;
}

void Documents::Take(Document& d, std::string text, int64_t version) {
  // A text of exactly 1048576 bytes is kept; one byte more leaves the text empty and its size
  // here, which doubles as the mark of refusal.
  d.refusedBytes = text.size() > kLargestDocumentBytes ? text.size() : 0;
  d.text = d.refusedBytes > 0 ? std::string() : std::move(text);
  d.version = version;
  // The counter is shared by all documents and never goes back, so a script closed and opened
  // again cannot match an outline cached earlier.
  d.revision = ++revisions_;
}

void Documents::Close(std::string_view uri) {
  const auto found = open_.find(uri);
  if (found != open_.end()) open_.erase(found);
}

}  // namespace sirvane
