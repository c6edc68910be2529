/*
 * Packs a show and the web engine into a page: a folder of files, a single HTML file, or both.
 * WriteWebPage finds the engine and the show, collects the show's files and checks the targets
 * before anything is written. Both writers start from the same description and add their own
 * "files" to it: a list of names for the folder, an object of Base64 contents for the single file.
 * Problems travel as WebPageError, which WriteWebPage turns into a message and an exit status.
 */
#include "host/web_page.h"

#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "capture/show_location.h"
#include "checker/show_checker.h"
#include "host/base64.h"
#include "platform/whole_file.h"

namespace sirvane {

namespace {

namespace fs = std::filesystem;

constexpr int kStatusCannotOpen = 4;
// The web engine's files, as scripts/build-web.sh puts them beside the program.
constexpr std::array<const char*, 4> kEngineFiles{"index.html", "sirvane_page.js", "sirvane_web.js",
                                                  "sirvane_web.wasm"};

// With an empty message nothing is printed, but the status is still returned.
struct WebPageError {
  std::string message;
  int status = kStatusCannotOpen;
};

// The web engine beside the program (a build folder), or in the installed data folder.
fs::path FindWebEngine() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path beside = self.parent_path() / "web";
  const fs::path installed = (self.parent_path() / SIRVANE_DATA_FROM_BIN / "web").lexically_normal();
  for (const fs::path& folder : {beside, installed}) {
    // A folder counts only when it holds each of the engine's files, so a partly built one is
    // passed over.
    bool complete = true;
    for (const char* file : kEngineFiles) complete = complete && fs::is_regular_file(folder / file, ec);
    if (complete) return folder;
  }
  throw WebPageError{"the web engine is not built: no " + std::string(kEngineFiles[3]) + " in " + beside.string() +
                     " nor " + installed.string() + " (scripts/build-web.sh builds it)"};
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The iterators read the buffer directly and leave the stream's state alone, so this catches a
  // file that did not open.
  if (!in.good() && !in.eof()) throw WebPageError{"cannot read " + path.string()};
  return bytes;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::string error;
  if (!ReplaceFileWhole(path, bytes, error)) throw WebPageError{"cannot write " + path.string() + ": " + error};
}

struct ShowFile {
  std::string name;  // within the show folder, "/" between folders
  fs::path path;
};

// The files a run of the show can reach, as --check finds them.
std::vector<ShowFile> ReachableFiles(const ShowLocation& show, std::ostream& err) {
  const auto paths = ReachableShowFiles(show.folder, *show.scriptName, err);
  if (!paths) throw WebPageError{};
  const fs::path base = fs::weakly_canonical(show.folder);
  std::vector<ShowFile> files;
  for (const fs::path& path : *paths) {
    // Both sides are canonical, so a link leading out of the folder is noticed. With base /a/show,
    // /a/show/sub/x gives sub/x and is kept, while /a/other/x gives ../other/x and is left off.
    const fs::path name = fs::weakly_canonical(path).lexically_relative(base);
    if (name.empty() || *name.begin() == "..") {
      err << "sirvane: " << path.string() << " is outside the show folder and is left off the page\n";
      continue;
    }
    files.push_back({name.generic_string(), path});
  }
  return files;
}

// What the page needs to know of the show: its script, title and the options of its runs.
nlohmann::json ShowDescription(const CommandLine& cl, const ShowLocation& show) {
  nlohmann::json options = nlohmann::json::object();
  // If a name comes twice, the later value stands.
  for (const auto& [name, value] : cl.web.runOptions) options[name] = value;
  // The script name must be set by now. Resolving the folder gives a real title even when the show
  // was named as ".".
  return {{"script", *show.scriptName},
          {"title", fs::weakly_canonical(show.folder).filename().string()},
          {"options", options}};
}

// `show` is a copy, since "files" is added to it here and in another form by WriteSingleFile.
// show.json is written last, once the files it lists are in place.
void WriteSite(const fs::path& engine, const fs::path& folder, nlohmann::json show,
               const std::vector<ShowFile>& files) {
  std::error_code ec;
  fs::create_directories(folder / "show", ec);
  if (ec) throw WebPageError{"cannot create " + (folder / "show").string() + ": " + ec.message()};
  for (const char* file : kEngineFiles) WriteBytes(folder / file, ReadBytes(engine / file));
  show["files"] = nlohmann::json::array();
  for (const ShowFile& file : files) {
    const fs::path target = folder / "show" / fs::path(file.name);
    // Names may hold subfolders, which must exist before the write; a failure to make them
    // surfaces as a failed write.
    fs::create_directories(target.parent_path(), ec);
    WriteBytes(target, ReadBytes(file.path));
    show["files"].push_back(file.name);
  }
  WriteBytes(folder / "show.json", show.dump(1) + "\n");
}

std::string Base64Of(const std::string& bytes) {
  return Base64(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Text that cannot end the <script> element it stands in ("<\/" means "</" in JS and JSON).
std::string InScript(std::string text) {
  // The replacement is three characters long, so the search goes on just past it: in "a</b" the
  // match is at 1, the text becomes "a<\/b" and the search resumes at 4.
  for (size_t at = text.find("</"); at != std::string::npos; at = text.find("</", at + 3)) text.replace(at, 2, "<\\/");
  return text;
}

// Only the first occurrence is replaced. A missing one is an error, since the page would otherwise
// be written without that part.
void Replace(std::string& html, std::string_view what, const std::string& with) {
  const size_t at = html.find(what);
  if (at == std::string::npos) throw WebPageError{"the web engine's index.html has no " + std::string(what)};
  html.replace(at, what.size(), with);
}

void WriteSingleFile(const fs::path& engine, const fs::path& file, nlohmann::json show,
                     const std::vector<ShowFile>& files) {
  std::string html = ReadBytes(engine / "index.html");
  for (const char* script : {"sirvane_web.js", "sirvane_page.js"}) {
    // The element in index.html must match this text exactly, spacing and quotes included, or
    // Replace throws.
    Replace(html, "<script src=\"" + std::string(script) + "\"></script>",
            "<script>" + InScript(ReadBytes(engine / script)) + "</script>");
  }
  show["files"] = nlohmann::json::object();
  // Base64 lets binary files stand in JSON, whose strings must be valid UTF-8.
  for (const ShowFile& f : files) show["files"][f.name] = Base64Of(ReadBytes(f.path));
  // The Base64 parts need no InScript because their alphabet has no "<"; the JSON does, as file
  // names and options are free text.
  Replace(html, "<!-- sirvane:embedded -->",
          "<script id=\"sirvane-engine\" type=\"application/octet-stream\">" +
              Base64Of(ReadBytes(engine / "sirvane_web.wasm")) + "</script>\n<script id=\"sirvane-show\" " +
              "type=\"application/json\">" + InScript(show.dump()) + "</script>");
  WriteBytes(file, html);
}

// weakly_canonical also accepts a path that does not exist yet, which a page folder usually does
// not on its first run. The show folder itself counts as inside.
bool InsideTree(const fs::path& path, const fs::path& folder) {
  const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
  return !relative.empty() && *relative.begin() != "..";
}

// The page's files never mix with the show's nor replace one of them.
void CheckTargets(const CommandLine& cl, const ShowLocation& show, const std::vector<ShowFile>& files) {
  if (!cl.web.folder.empty() && InsideTree(cl.web.folder, show.folder)) {
    throw WebPageError{
        "--web: " + cl.web.folder.string() + " is inside the show's folder; the page goes in a folder of its own",
        kStatusBadCommandLine};
  }
  // equivalent compares the files themselves, so another spelling or a link to a show file is
  // caught too. Passing `ec` keeps it from throwing when the page file does not exist yet.
  for (const ShowFile& file : files) {
    std::error_code ec;
    if (!cl.web.singleFile.empty() && fs::equivalent(cl.web.singleFile, file.path, ec)) {
      throw WebPageError{"--web-single: " + cl.web.singleFile.string() + " is a file of the show",
                         kStatusBadCommandLine};
    }
  }
}

}  // namespace

int WriteWebPage(const CommandLine& cl, std::ostream& err) {
  try {
    const fs::path engine = FindWebEngine();
    const ShowLocation show = LocateShow(cl.script);
    const std::vector<ShowFile> files = ReachableFiles(show, err);
    CheckTargets(cl, show, files);
    const nlohmann::json description = ShowDescription(cl, show);
    if (!cl.web.folder.empty()) WriteSite(engine, cl.web.folder, description, files);
    if (!cl.web.singleFile.empty()) WriteSingleFile(engine, cl.web.singleFile, description, files);
    return 0;
  } catch (const WebPageError& e) {
    if (!e.message.empty()) err << "sirvane: " << e.message << "\n";
    return e.status;
  }
}

}  // namespace sirvane
