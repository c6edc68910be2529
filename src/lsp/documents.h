// The show scripts open in the editor, by URI, with the text the editor holds.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sirvane {

inline constexpr size_t kLargestDocumentBytes = 1 << 20;  // far above any show; larger ones are refused

struct Document {
  std::string uri;
  std::filesystem::path path;  // absolute
  std::string text;            // empty when the editor's text was refused
  size_t refusedBytes = 0;     // the size of a text of more than kLargestDocumentBytes
  int64_t version = 0;
  int64_t revision = 0;  // counts every change the server took, for its caches
};

// Whether `path` names a show script: NAME.qap or menu.sys, case of letters ignored.
bool IsShowScriptPath(const std::filesystem::path& path);

class Documents {
 public:
  // nullptr when `uri` is not open.
  const Document* Find(std::string_view uri) const;
  // Open and Change keep a text of at most kLargestDocumentBytes, and refuse a larger one.
  Document& Open(std::string uri, std::filesystem::path path, std::string text, int64_t version);
  Document* Change(std::string_view uri, std::string text, int64_t version);  // nullptr when not open
  void Close(std::string_view uri);
  const std::map<std::string, Document, std::less<>>& All() const { return open_; }

 private:
  void Take(Document& document, std::string text, int64_t version);

  std::map<std::string, Document, std::less<>> open_;
  int64_t revisions_ = 0;
};

}  // namespace sirvane
