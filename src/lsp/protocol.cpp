/*
 * Builds the JSON objects the server sends and reads the fields of those it receives.
 * StringMember, IntegerMember and PositionOf all go through Member, and a field that does not fit
 * leaves by a ProtocolError with InvalidParams, so a caller that gets a value back need not check
 * it again.
 */
#include "lsp/protocol.h"

#include <limits>

namespace sirvane {

namespace {

ProtocolError BadParams(std::string_view name, std::string_view what) {
  return ProtocolError(ErrorCode::InvalidParams, "\"" + std::string(name) + "\" " + std::string(what));
}

}  // namespace

Json Answer(const Json& id, Json result) { return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}; }

Json ErrorAnswer(const Json& id, ErrorCode code, std::string_view message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

Json Notification(std::string_view method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

Json PositionJson(int line, int character) { return {{"line", line}, {"character", character}}; }

Json RangeJson(int line, int startCharacter, int endCharacter) {
  return {{"start", PositionJson(line, startCharacter)}, {"end", PositionJson(line, endCharacter)}};
}

Json LocationJson(std::string_view uri, int line, int startCharacter, int endCharacter) {
  return {{"uri", uri}, {"range", RangeJson(line, startCharacter, endCharacter)}};
}

// The reference points into `object` and is good only as long as that lives unchanged;
// StringMember returns a copy.
const Json& Member(const Json& object, std::string_view name) {
  // On something that is no object, find would just return end(), and the message would wrongly
  // call the member missing.
  if (!object.is_object()) throw BadParams(name, "is asked of something that is no object");
  const auto found = object.find(name);
  if (found == object.end()) throw BadParams(name, "is missing");
  return *found;
}

std::string StringMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  if (!value.is_string()) throw BadParams(name, "is no string");
  return value.get<std::string>();
}

int IntegerMember(const Json& object, std::string_view name) {
  const Json& value = Member(object, name);
  // A number written as 3.0 is held as floating point and is refused here.
  if (!value.is_number_integer()) throw BadParams(name, "is no integer");
  // A value too large for int64_t is held unsigned and turns negative in this conversion, so the
  // range check below refuses it as well.
  const auto n = value.get<int64_t>();
  if (n < 0 || n > std::numeric_limits<int>::max()) throw BadParams(name, "is out of range");
  return static_cast<int>(n);
}

Position PositionOf(const Json& params) {
  const Json& position = Member(params, "position");
  return {IntegerMember(position, "line"), IntegerMember(position, "character")};
}

}  // namespace sirvane
