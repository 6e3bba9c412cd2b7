// The in-memory INI file of the device files, the catalogue and the
// configuration files: the whole file is loaded, changed in memory and written
// back as a whole, Windows-1252 with CR LF. Sections and keys keep their file
// order, names are compared without regard to letter case, and every section,
// key and comment the program does not know is kept. Sections and keys are
// found through indexes of their lower-case names, not by scanning.
#pragma once

#include "platform/Outcome.h"
#include "platform/Text.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace acq {

class MemIniFile {
 public:
  MemIniFile() = default;
  // Loads `path` when it exists; a missing or unreadable file gives an empty INI.
  explicit MemIniFile(Text path);

  const Text& fileName() const { return fileName_; }
  // Whether the file existed and was read at construction or by load().
  bool loaded() const { return loaded_; }
  // False when the file cannot be read; `reason`, when given, then receives
  // the system's reason ("fichier ou dossier inexistant", ...).
  bool load(const Text& path, Text* reason = nullptr);

  // Content as Windows-1252 bytes (a UTF-8 byte-order mark selects UTF-8),
  // with CR LF, LF or CR line ends.
  void setBytes(const ByteString& bytes);
  void setText(const Text& utf8);
  ByteString toBytes() const;  // Windows-1252, CR LF
  Text toText() const;         // UTF-8, CR LF

  // Writes the whole file to fileName() (or `path`); a failed write, a full
  // disk included, is reported and leaves the old file as it was.
  Outcome save() const;
  Outcome save(const Text& path) const;

  bool sectionExists(const Text& section) const;
  bool valueExists(const Text& section, const Text& key) const;
  std::vector<Text> sections() const;
  std::vector<Text> sectionKeys(const Text& section) const;
  std::vector<Text> sectionValues(const Text& section) const;  // "key=value" lines

  // Absent, empty or unreadable values give the default.
  Text readString(const Text& section, const Text& key, const Text& def) const;
  long long readInteger(const Text& section, const Text& key, long long def) const;
  bool readBool(const Text& section, const Text& key, bool def) const;  // non-zero integer
  double readFloat(const Text& section, const Text& key, double def) const;  // locale separator

  // Replaces the key's value in place, or appends the key at the end of its
  // section, or appends the section at the end of the file.
  void writeString(const Text& section, const Text& key, const Text& value);
  void writeInteger(const Text& section, const Text& key, long long value);
  void writeBool(const Text& section, const Text& key, bool value);
  void writeFloat(const Text& section, const Text& key, double value);  // G(15), locale separator

  void eraseSection(const Text& section);
  void deleteKey(const Text& section, const Text& key);
  void clear();

 private:
  struct Line {
    Text key;     // empty for a line that is not key=value (a comment)
    Text value;   // or the raw line
    bool entry = true;
  };
  struct Section {
    Text name;
    std::vector<Line> lines;
    // Lower-case key -> its first line.
    std::unordered_map<Text, std::size_t> keys;
    const Line* find(const Text& key) const;
    void add(Line line);
    void reindex();
  };

  const Section* findSection(const Text& name) const;
  Section* findSection(const Text& name);
  Section& addSection(const Text& name);
  void reindex();
  const Line* findLine(const Text& section, const Text& key) const;
  bool readValue(const Text& section, const Text& key, Text& value) const;

  Text fileName_;
  bool loaded_ = false;
  std::vector<Text> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  // Lower-case section name -> its index in sections_ (the first of that name).
  std::unordered_map<Text, std::size_t> sectionIndex_;
  // The last section found, under the name it was asked for: a definition's
  // keys are read one after the other from the same section.
  mutable Text lastName_;
  mutable std::size_t lastIndex_ = 0;
  mutable bool lastValid_ = false;
};

}  // namespace acq
