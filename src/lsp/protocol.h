// The JSON-RPC envelope of the Language Server Protocol: answers, errors, notifications,
// positions and ranges, and reading the fields of a request's parameters.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sirvane {

using Json = nlohmann::json;

enum class ErrorCode : int {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
  RequestFailed = -32803,
};

// A request that cannot be answered; it becomes the error answer.
struct ProtocolError : std::runtime_error {
  ProtocolError(ErrorCode code, const std::string& message) : std::runtime_error(message), code(code) {}
  ErrorCode code;
};

Json Answer(const Json& id, Json result);
Json ErrorAnswer(const Json& id, ErrorCode code, std::string_view message);
Json Notification(std::string_view method, Json params);

Json PositionJson(int line, int character);
Json RangeJson(int line, int startCharacter, int endCharacter);  // within one line
Json LocationJson(std::string_view uri, int line, int startCharacter, int endCharacter);

// Members of the parameters; a missing one or one of another type is InvalidParams.
const Json& Member(const Json& object, std::string_view name);
std::string StringMember(const Json& object, std::string_view name);
int IntegerMember(const Json& object, std::string_view name);

// A position of a request: its "line" and "character", both at least 0.
struct Position {
  int line = 0;
  int character = 0;
};
Position PositionOf(const Json& params);  // params.position

}  // namespace sirvane
