// Trimming of a test measurement's bytes.
#include "instruments/ReplyTrim.h"

#include "instruments/ReplyScan.h"

namespace acq {

void trimReplyForTest(Tappareil& a) {
  if (!a.EnvoiDirect) return;
  ByteString& s = a.ChaineLue;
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
