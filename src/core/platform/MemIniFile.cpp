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

Text trim(const Text& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::vector<Text> splitLines(const Text& text) {
  std::vector<Text> lines;
  Text current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(current);
      current.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

}  // namespace

MemIniFile::MemIniFile(Text path) : fileName_(std::move(path)) { load(fileName_); }

bool MemIniFile::load(const Text& path) {
  fileName_ = path;
  clear();
  const auto bytes = readFileBytes(path);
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
  Section* current = nullptr;
  for (const Text& raw : splitLines(utf8)) {
    const Text line = trim(raw);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      const Text name = trim(line.substr(1, line.size() - 2));
      current = findSection(name);  // a repeated section adds to the first one
      if (!current) {
        sections_.push_back({name, {}});
        current = &sections_.back();
      }
      continue;
    }
    if (!current) {
      preamble_.push_back(line);
      continue;
    }
    const auto eq = line.find('=');
    if (line.front() == ';' || line.front() == '#' || eq == Text::npos || eq == 0)
      current->lines.push_back({"", line, false});
    else
      current->lines.push_back({trim(line.substr(0, eq)), trim(line.substr(eq + 1)), true});
  }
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
  for (const Section& s : sections_)
    if (equalsIgnoreCase(s.name, name)) return &s;
  return nullptr;
}

MemIniFile::Section* MemIniFile::findSection(const Text& name) {
  return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const MemIniFile::Line* MemIniFile::findLine(const Text& section, const Text& key) const {
  const Section* s = findSection(section);
  if (!s) return nullptr;
  for (const Line& l : s->lines)
    if (l.entry && equalsIgnoreCase(l.key, key)) return &l;
  return nullptr;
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
  if (!s) {
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  for (Line& l : s->lines)
    if (l.entry && equalsIgnoreCase(l.key, key)) {
      l.value = value;
      return;
    }
  s->lines.push_back({key, value, true});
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
  std::erase_if(sections_, [&](const Section& s) { return equalsIgnoreCase(s.name, section); });
}

void MemIniFile::deleteKey(const Text& section, const Text& key) {
  if (Section* s = findSection(section))
    std::erase_if(s->lines, [&](const Line& l) { return l.entry && equalsIgnoreCase(l.key, key); });
}

void MemIniFile::clear() {
  preamble_.clear();
  sections_.clear();
}

}  // namespace acq
