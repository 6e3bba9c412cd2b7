// In-memory INI file: parsing, lookup, edits and writing back.
#include "platform/MemIniFile.h"

#include "platform/Cp1252.h"
#include "platform/FileIo.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace acq {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Calls `line` for each line of `text` (CR LF, LF or CR ends a line; a last
// line without end counts when it is not empty).
template <typename F>
void forEachLine(std::string_view text, F line) {
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
      line(text.substr(from));
      return;
    }
    line(text.substr(from, end - from));
    from = end + 1;
    if (text[end] == '\r' && from < text.size() && text[from] == '\n') ++from;
  }
}

// The index key of a name: its lower case (ASCII names without decoding).
Text indexKey(std::string_view name) {
  if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    Text key(name);
    for (char& c : key)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return key;
  }
  return lowerCase(Text(name));
}

}  // namespace

MemIniFile::MemIniFile(Text path) : fileName_(std::move(path)) { load(fileName_); }

bool MemIniFile::load(const Text& path, Text* reason) {
  fileName_ = path;
  clear();
  const auto bytes = readFileBytes(path, reason);
  loaded_ = bytes.has_value();
  if (loaded_) setBytes(*bytes);
  return loaded_;
}

void MemIniFile::setBytes(const ByteString& bytes) {
  static const ByteString bom = "\xEF\xBB\xBF";
  if (bytes.compare(0, bom.size(), bom) == 0)
    setText(bytes.substr(bom.size()));
  else
    setText(cp1252::decode(bytes));
}

void MemIniFile::setText(const Text& utf8) {
  clear();
  std::size_t current = 0;
  bool inSection = false;
  forEachLine(utf8, [&](std::string_view raw) {
    const std::string_view line = trim(raw);
    if (line.empty()) return;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      const Text name(trim(line.substr(1, line.size() - 2)));
      // A repeated section adds to the first one.
      const Section* known = findSection(name);
      current = known ? static_cast<std::size_t>(known - sections_.data())
                      : static_cast<std::size_t>(&addSection(name) - sections_.data());
      inSection = true;
      return;
    }
    if (!inSection) {
      preamble_.emplace_back(line);
      return;
    }
    const auto eq = line.find('=');
    if (line.front() == ';' || line.front() == '#' || eq == std::string_view::npos || eq == 0)
      sections_[current].add({"", Text(line), false});
    else
      sections_[current].add({Text(trim(line.substr(0, eq))), Text(trim(line.substr(eq + 1))), true});
  });
}

const MemIniFile::Line* MemIniFile::Section::find(const Text& key) const {
  const auto it = keys.find(indexKey(key));
  return it == keys.end() ? nullptr : &lines[it->second];
}

void MemIniFile::Section::add(Line line) {
  if (line.entry) keys.emplace(indexKey(line.key), lines.size());
  lines.push_back(std::move(line));
}

void MemIniFile::Section::reindex() {
  keys.clear();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].entry) keys.emplace(indexKey(lines[i].key), i);
}

MemIniFile::Section& MemIniFile::addSection(const Text& name) {
  sectionIndex_.emplace(indexKey(name), sections_.size());
  sections_.push_back({name, {}, {}});
  return sections_.back();
}

void MemIniFile::reindex() {
  lastValid_ = false;
  sectionIndex_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(indexKey(sections_[i].name), i);
}

Text MemIniFile::toText() const {
  Text out;
  for (const Text& l : preamble_) out += l + "\r\n";
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (i > 0 || !preamble_.empty()) out += "\r\n";
    out += "[" + sections_[i].name + "]\r\n";
    for (const Line& l : sections_[i].lines)
      out += (l.entry ? l.key + "=" + l.value : l.value) + "\r\n";
  }
  return out;
}

ByteString MemIniFile::toBytes() const { return cp1252::encode(toText()); }

Outcome MemIniFile::save() const { return save(fileName_); }

Outcome MemIniFile::save(const Text& path) const { return writeFileBytes(path, toBytes()); }

const MemIniFile::Section* MemIniFile::findSection(const Text& name) const {
  if (lastValid_ && lastName_ == name) return &sections_[lastIndex_];
  const auto it = sectionIndex_.find(indexKey(name));
  if (it == sectionIndex_.end()) return nullptr;
  lastName_ = name;
  lastIndex_ = it->second;
  lastValid_ = true;
  return &sections_[it->second];
}

MemIniFile::Section* MemIniFile::findSection(const Text& name) {
  return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const MemIniFile::Line* MemIniFile::findLine(const Text& section, const Text& key) const {
  const Section* s = findSection(section);
  return s ? s->find(key) : nullptr;
}

bool MemIniFile::sectionExists(const Text& section) const { return findSection(section) != nullptr; }

bool MemIniFile::valueExists(const Text& section, const Text& key) const {
  return findLine(section, key) != nullptr;
}

std::vector<Text> MemIniFile::sections() const {
  std::vector<Text> out;
  for (const Section& s : sections_) out.push_back(s.name);
  return out;
}

std::vector<Text> MemIniFile::sectionKeys(const Text& section) const {
  std::vector<Text> out;
  if (const Section* s = findSection(section))
    for (const Line& l : s->lines)
      if (l.entry) out.push_back(l.key);
  return out;
}

std::vector<Text> MemIniFile::sectionValues(const Text& section) const {
  std::vector<Text> out;
  if (const Section* s = findSection(section))
    for (const Line& l : s->lines)
      if (l.entry) out.push_back(l.key + "=" + l.value);
  return out;
}

bool MemIniFile::readValue(const Text& section, const Text& key, Text& value) const {
  const Line* l = findLine(section, key);
  if (!l) return false;
  value = l->value;
  return true;
}

Text MemIniFile::readString(const Text& section, const Text& key, const Text& def) const {
  Text v;
  return readValue(section, key, v) ? v : def;
}

long long MemIniFile::readInteger(const Text& section, const Text& key, long long def) const {
  Text v;
  if (!readValue(section, key, v)) return def;
  return parseInteger(v).value_or(def);
}

bool MemIniFile::readBool(const Text& section, const Text& key, bool def) const {
  return readInteger(section, key, def ? 1 : 0) != 0;
}

double MemIniFile::readFloat(const Text& section, const Text& key, double def) const {
  Text v;
  if (!readValue(section, key, v)) return def;
  return parseNumber(v, formatSettings().decimalSeparator).value_or(def);
}

void MemIniFile::writeString(const Text& section, const Text& key, const Text& value) {
  Section* s = findSection(section);
  if (!s) s = &addSection(section);
  if (const Line* l = s->find(key)) {
    s->lines[static_cast<std::size_t>(l - s->lines.data())].value = value;
    return;
  }
  s->add({key, value, true});
}

void MemIniFile::writeInteger(const Text& section, const Text& key, long long value) {
  writeString(section, key, std::to_string(value));
}

void MemIniFile::writeBool(const Text& section, const Text& key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

void MemIniFile::writeFloat(const Text& section, const Text& key, double value) {
  writeString(section, key, formatGeneral(value, 15, 0, formatSettings().decimalSeparator));
}

void MemIniFile::eraseSection(const Text& section) {
  if (!findSection(section)) return;
  std::erase_if(sections_, [&](const Section& s) { return equalsIgnoreCase(s.name, section); });
  reindex();
}

void MemIniFile::deleteKey(const Text& section, const Text& key) {
  Section* s = findSection(section);
  if (!s || !s->find(key)) return;
  std::erase_if(s->lines, [&](const Line& l) { return l.entry && equalsIgnoreCase(l.key, key); });
  s->reindex();
}

void MemIniFile::clear() {
  preamble_.clear();
  sections_.clear();
  sectionIndex_.clear();
  lastValid_ = false;
}

}  // namespace acq
