// The texts of the .rs2 file type's mime package and desktop entry.
#include "link/FileAssociation.h"

#include "platform/TextCase.h"

namespace acq {

namespace {

// Text for an XML element's content.
Text xml(const Text& texte) {
  Text r;
  for (const char c : texte) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else r += c;
  }
  return r;
}

// A desktop entry's value on one line.
Text uneLigne(const Text& texte) {
  Text r;
  for (const char c : texte) r += (c == '\n' || c == '\r') ? ' ' : c;
  return r;
}

}  // namespace

Text mimeTypeRs2(const Text& programme) { return "application/x-" + lowerCase(programme) + "-rs2"; }

Text mimePackageRs2(const Text& programme) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + xml(mimeTypeRs2(programme)) + "\">\n"
         "    <comment>Fichier config. " + xml(programme) + "</comment>\n"
         "    <glob pattern=\"*.rs2\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

Text argumentExec(const Text& argument) {
  Text quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';  // a literal percent sign, not a field code
    quoted += c;
  }
  quoted += '"';
  Text r;
  for (const char c : quoted) {
    if (c == '\\') r += '\\';
    r += c;
  }
  return r;
}

Text desktopEntryRs2(const Text& programme, const Text& lanceur, const Text& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + uneLigne(programme) + "\n"
         "Comment=Fichier config. " + uneLigne(programme) + "\n"
         "Exec=" + uneLigne(argumentExec(lanceur) + " --service " + argumentExec(programme) + " --program " +
                            argumentExec(executable)) + " %f\n"
         "MimeType=" + mimeTypeRs2(programme) + ";\n"
         "NoDisplay=true\n"
         "Terminal=false\n";
}

}  // namespace acq
