// Captured replies read from a file, in the escape notation of the device
// files or as raw bytes.
#include "ReplayFile.h"

#include "instruments/EscapeNotation.h"
#include "platform/Cp1252.h"

#include <fstream>
#include <iterator>

namespace acq {

namespace {

bool holdsEscapeNames(const ByteString& content) {
  for (const std::string_view name : NomsControle) {
    const ByteString escaped = "|" + ByteString(name) + "|";
    if (content.find(escaped) != ByteString::npos) return true;
  }
  return false;
}

bool holdsRawControlBytes(const ByteString& content) {
  for (const char c : content) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 && b != '\r' && b != '\n') return true;
  }
  return false;
}

// Each byte as the character of the same code (ISO 8859-1), so that the
// escape notation's decoder gives the very bytes of the file back.
Text bytesAsText(const ByteString& bytes) {
  Text text;
  for (const char c : bytes) cp1252::appendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

}  // namespace

std::vector<ByteString> parseReplayContent(const ByteString& content) {
  if (content.empty()) return {};
  if (!holdsEscapeNames(content) || holdsRawControlBytes(content)) return {content};
  std::vector<ByteString> replies;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == ByteString::npos) end = content.size();
    ByteString line = content.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) replies.push_back(DecodeControles(bytesAsText(line)));
    start = end + 1;
  }
  return replies;
}

Outcome readReplayFile(const Text& path, std::vector<ByteString>& replies) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Outcome::failure("fichier de réponses illisible : " + path);
  const ByteString content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  replies = parseReplayContent(content);
  if (replies.empty()) return Outcome::failure("aucune réponse dans " + path);
  return Outcome::success();
}

}  // namespace acq
