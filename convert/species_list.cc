/*
 * Gathers species names from a comma-separated list or from a file's whole text, appending them to
 * the caller's vector. The file's text is cut into lines and the lines into words, all of them
 * views into the caller's text, so a name becomes a string of its own only when it is appended.
 * Keywords match in any letter case, while names keep theirs; repeated names stay repeated.
 */
#include "convert/species_list.h"

#include "text/line_helpers.h"

namespace varnel {

namespace {

constexpr std::string_view speciesWord = "SPECIES";
constexpr std::string_view shortSpeciesWord = "SPEC";
constexpr char commentMark = '!';

// The keywords that open the other sections of a mechanism file, each also
// by its first four letters, as mechanism readers take them. One ends a
// SPECIES section that lacks its END.
constexpr std::string_view otherSectionWords[] = {
    "ELEMENTS", "ELEM", "THERMO", "THER", "REACTIONS", "REAC", "TRANSPORT",
    "TRAN"};

bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// text without the separators at its ends.
std::string_view trimSeparators(std::string_view text) {
  while (!text.empty() && isSeparator(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSeparator(text.back())) text.remove_suffix(1);
  return text;
}

// The lines of text without their line ends.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // The last line has to stop here: npos + 1 wraps to 0, so remove_prefix would take nothing and
    // the loop would never end.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The words of a line up to its comment.
std::vector<std::string_view> wordsOf(std::string_view line) {
  line = line.substr(0, line.find(commentMark));
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    // Separators at the line's end leave start at its size, which is no word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Only word is upper-cased, so keyword must be given in upper case.
bool isWord(std::string_view word, std::string_view keyword) {
  return toUpperCopy(word) == keyword;
}

bool opensSpecies(std::string_view word) {
  return isWord(word, speciesWord) || isWord(word, shortSpeciesWord);
}

bool opensOtherSection(std::string_view word) {
  for (const std::string_view keyword : otherSectionWords) {
    if (isWord(word, keyword)) return true;
  }
  return false;
}

}  // namespace

void addListedSpecies(std::string_view list, std::vector<std::string>& names) {
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = trimSeparators(list.substr(0, comma));
    if (!name.empty()) names.emplace_back(name);
    // Tested after the item is added, so that the one behind the last comma counts too: "CH4, ,O2"
    // gives CH4 and O2.
    if (comma == std::string_view::npos) return;
    list.remove_prefix(comma + 1);
  }
}

void addSpeciesOfText(std::string_view text, std::vector<std::string>& names) {
  const std::vector<std::string_view> lines = linesOf(text);
  bool mechanism = false;
  // The whole text is searched first, since a SPECIES line far down changes how the lines above it
  // are read.
  for (const std::string_view line : lines) {
    const std::vector<std::string_view> words = wordsOf(line);
    if (!words.empty() && opensSpecies(words.front())) mechanism = true;
  }
  if (!mechanism) {
    for (const std::string_view line : lines) {
      const std::string_view name =
          trimSeparators(line.substr(0, line.find(commentMark)));
      if (!name.empty()) names.emplace_back(name);
    }
    return;
  }
  // Kept across lines: a section runs on until a word closes it.
  bool inSpecies = false;
  for (const std::string_view line : lines) {
    const std::vector<std::string_view> words = wordsOf(line);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string_view word = words[i];
      if (!inSpecies) {
        // Only a line's first word opens a section, and it is not itself a name: "SPECIES H2 O2
        // END" gives H2 and O2.
        inSpecies = i == 0 && opensSpecies(word);
      } else if (isWord(word, endWord) || opensOtherSection(word)) {
        inSpecies = false;
      } else {
        names.emplace_back(word);
      }
    }
  }
}

}  // namespace varnel
