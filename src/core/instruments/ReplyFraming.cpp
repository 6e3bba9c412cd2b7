// What is kept of the received bytes, and when a reply is complete.
#include "instruments/ReplyFraming.h"

#include "instruments/ReplyScan.h"


namespace acq {

namespace {

// The exact number of CR (NombreRetours counts modulo 256).
std::size_t countCR(std::string_view s) { return countByte(s, '\r'); }

}  // namespace

bool keptByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 32 || b == 9 || b == 10 || b == 13 || b == 17 || b == 19;
}

void appendReceived(ByteString& s, std::string_view bytes, const Tappareil& a) {
  s += bytes;
  if (s.size() > kLongueurMaxReponse) s.erase(0, s.size() - kLongueurMaxReponse);
  if (!a.EnvoiDirect) return;
  if (a.FormatFixe) {
    if (a.NbreCarac >= 0 && s.size() > static_cast<std::size_t>(a.NbreCarac))
      s.erase(0, s.size() - static_cast<std::size_t>(a.NbreCarac));
    return;
  }
  // Only a CR among the new bytes can take the buffer past its NbreLignes
  // lines: a reply arriving byte by byte is not counted again at each byte.
  if (bytes.find('\r') != std::string_view::npos)
    while (countCR(s) > a.NbreLignes) s.erase(0, s.find('\r') + 1);
  if (!s.empty() && s.front() == '\n') s.erase(0, 1);
}

bool replyComplete(std::string_view s, const Tappareil& a) {
  if (a.FormatFixe) return static_cast<std::int64_t>(s.size()) >= a.NbreCarac;
  return countCR(s) >= a.NbreLignes;
}

bool dropCutReply(ByteString& s) {
  const auto cr = s.find('\r');
  if (cr == ByteString::npos) {
    s.clear();
    return false;
  }
  std::size_t fin = cr + 1;
  if (fin < s.size() && s[fin] == '\n') ++fin;
  s.erase(0, fin);
  return true;
}

void keepAfterRecord(ByteString& s, const Tappareil& a) {
  if (a.FormatFixe && a.NbreCarac >= 0 && s.size() > static_cast<std::size_t>(a.NbreCarac))
    s.erase(0, static_cast<std::size_t>(a.NbreCarac));
  else
    s.clear();
}

void trimReplyForTest(ByteString& s, const Tappareil& a) {
  if (!a.EnvoiDirect) return;
  if (a.FormatFixe) {
    if (a.NbreCarac >= 0 && s.size() > static_cast<std::size_t>(a.NbreCarac))
      s.erase(0, s.size() - static_cast<std::size_t>(a.NbreCarac));
    return;
  }
  if (NombreRetours(s) > a.NbreLignes) {
    const auto cr = s.find('\r');
    if (cr != ByteString::npos) s.erase(0, cr + 1);
  }
}

}  // namespace acq
