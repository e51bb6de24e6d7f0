#include "check/finding_groups.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace varnel {

namespace {

// The element a warning of a file-level cause is about, or nullptr: an
// element-not-shown warning about one element, which every species of that
// element gets alike.
const std::string* causeElement(const Finding& finding) {
  if (finding.code != FindingCode::elementNotShown) return nullptr;
  for (const auto& [name, text] : finding.texts) {
    if (name == "element") return &text;
  }
  return nullptr;
}

// What a species' note says after the element's symbol.
constexpr std::string_view speciesNoteText =
    " is left out of this species' row";

// The warnings of one cause, by their message, which names the element and
// why; members are those after the first.
struct Cause {
  std::string_view message;  // the first's, unchanged until the end
  std::size_t first = 0;
  std::vector<std::size_t> members;
};

}  // namespace

std::vector<std::size_t> groupFileLevelCauses(std::vector<Finding>& findings) {
  const std::size_t count = findings.size();
  // One pass: a warning whose cause has been seen becomes its note at once,
  // while its text is at hand; the first of each cause waits for the end.
  std::vector<Cause> causes;
  std::unordered_map<std::string_view, std::size_t> causeOf;
  std::vector<bool> folded(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string* element = causeElement(findings[i]);
    if (element == nullptr) continue;
    Finding& finding = findings[i];
    const auto [at, isNew] =
        causeOf.try_emplace(finding.message, causes.size());
    if (isNew) {
      causes.push_back({finding.message, i, {}});
      continue;
    }
    causes[at->second].members.push_back(i);
    folded[i] = true;
    finding.code = FindingCode::elementNotShownSpecies;
    // The warning's text is longer: its room holds the note's.
    finding.message.assign(*element);
    finding.message += speciesNoteText;
  }
  // A cause of one species stays that species' warning.
  std::erase_if(causes,
                [](const Cause& cause) { return cause.members.empty(); });
  std::sort(causes.begin(), causes.end(), [](const Cause& a, const Cause& b) {
    return a.message < b.message;
  });

  // Each cause's first warning: a copy becomes its species' note, and the
  // warning names the cause and counts the species.
  findings.reserve(count + causes.size());
  for (Cause& cause : causes) {
    findings.push_back(findings[cause.first]);
    Finding& note = findings.back();
    note.message.assign(*causeElement(note));
    note.code = FindingCode::elementNotShownSpecies;
    note.message += speciesNoteText;
    Finding& first = findings[cause.first];
    const std::size_t species = cause.members.size() + 1;
    first.message += " of " + std::to_string(species) +
                     " species (the notes list them)";
    first.species.clear();
    first.values.emplace_back("speciesCount", static_cast<double>(species));
    cause.first = findings.size() - 1;
  }

  std::vector<std::size_t> place(findings.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!folded[i]) place[i] = next++;
  }
  for (const Cause& cause : causes) {
    place[cause.first] = next++;
    for (const std::size_t i : cause.members) place[i] = next++;
  }
  return place;
}

}  // namespace varnel
